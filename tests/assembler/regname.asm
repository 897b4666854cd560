; REGNAME.ASM - a macro that writes its argument into the data as text as
; well as using it as a register: re-casing the argument changes the text.
        .386
        .Model  Flat
        Option  CaseMap:None

Show    MACRO   reg
        LOCAL   msg
        .Data
msg     DB      "&reg=", 0
        .Code
        push    reg
        push    OFFSET msg
        ENDM

        .Code
Dump    PROC
        Show    EAX
        Show    Ebx
        ret
Dump    ENDP
        END
