; MACROS.ASM - macros with arguments and local labels, conditional
; assembly, EQU and TEXTEQU.
        .386
        .Model  Flat, C
        Option  CaseMap:None

Debug   EQU     1
Width_  EQU     4
BufLen  =       Width_ * 8
RegA    TEXTEQU <eax>
Greet   TEXTEQU <"hi">
Pair    TEXTEQU @CatStr(<Reg>, <A>)

; Clamp - limit reg to the range lo..hi, with labels of its own
Clamp   MACRO   reg:REQ, lo:REQ, hi
        LOCAL   low_ok, done
        cmp     reg, lo
        jge     low_ok
        mov     reg, lo
        jmp     done
low_ok:
        IFNB    <hi>
        cmp     reg, hi
        jle     done
        mov     reg, hi
        ENDIF
done:
        ENDM

; Twice - a macro function: its argument doubled, as text
Twice   MACRO   n
        EXITM   %(n * 2)
        ENDM

; Fill - count bytes of a value, the value as given or zero
Fill    MACRO   count, value:=<0>
        REPT    count
        DB      value
        ENDM
        ENDM

        .Data
Values  DD      Twice(3), Twice(Width_)
        Fill    3
        Fill    2, 0FFh
        IRP     x, <1, 2, 3>
        DW      x * Width_
        ENDM
        FOR     r, <10, 20>
        DB      r
        ENDM
        FORC    ch_, <abc>
        DB      '&ch_'
        ENDM
Text    DB      Greet, 0

        .Code
Work    PROC
        Clamp   eax, 0, 100
        Clamp   RegA, -5
        Clamp   ebx, ecx, edx
        mov     Pair, 7
IF Debug GT 0
        mov     ecx, BufLen
ELSEIF Debug EQ 0
        mov     ecx, 0
ELSE
        xor     ecx, ecx
ENDIF
IFDEF   Undefined_Name
        int     3
ELSE
        nop
ENDIF
%       mov     edx, Twice(BufLen)
        ret
Work    ENDP
        END
