; FIELDS.ASM - structure fields whose names are directives once a dot is
; put before them: after ']', after ')' and after a name they are fields.
        .386
        .Model  Flat
        Option  CaseMap:None

Slot   STRUCT
code    DD      ?
data    DD      ?
stack   DW      ?
list    DB      ?
exit    DB      ?
Slot   ENDS

Outer   STRUCT
model   DD      ?
inner   Slot   <>
const   DD      ?
Outer   ENDS

        .Data
Saved   Slot   <1, 2, 3, 4, 5>
Nest    Outer   <>
Nests   Outer   4 DUP (<>)

        .Code
Fetch   PROC
        mov     eax, [ebx].Slot.code
        mov     ecx, [ebx + 4].Slot.data
        mov     dx, (Slot PTR [esi]).stack
        mov     al, (Slot PTR [esi + ecx]).list
        mov     ah, Saved.exit
        mov     eax, Saved.data
        mov     eax, Nest.inner.code
        mov     eax, Nest.model
        mov     eax, Nests[ecx].const
        mov     eax, Nests[edi * 4].inner.data
        lea     esi, (Outer PTR [edi]).inner.stack
        mov     eax, (Outer PTR [edi]).model
        mov     eax, OFFSET Slot.list
        mov     ecx, SIZEOF Outer.inner
        ret
Fetch   ENDP
        END
