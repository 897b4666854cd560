; NAMES.ASM - names that hold reserved words, and names spelt alike in
; different case: under CASEMAP:NONE each is a symbol of its own.
        .386
        .Model  Flat
        Option  CaseMap:None

        PUBLIC  Str_length, Fatal_Error, Mov$Count, ?Loop, @End_Of
        PUBLIC  MyCount, mycount, MYCOUNT, Push_Ax, add_Sub, EAX_copy
        PUBLIC  jmp$, Loop_Again, Data@Seg, $Offset, Byte?Size

        .Data
MyCount         DD      1
mycount         DD      2
MYCOUNT         DD      3
Mov$Count       DW      0
Data@Seg        DB      'x'
EAX_copy        DD      ?
$Offset         DD      Offset MyCount
Byte?Size       DB      Size Byte?Size
?Loop           DD      ?Loop

        .Code
Str_length      PROC    Near
        Xor     EAX, EAX
Loop_Again::
        Cmp     Byte Ptr [ESI + EAX], 0
        Je      @End_Of
        Inc     EAX
        Jmp     Loop_Again
@End_Of::
        Mov     EAX_copy, EAX
        Ret
Str_length      ENDP

Fatal_Error     PROC
        Mov     Mov$Count, 1
        Mov     EAX, MyCount
        Add     EAX, mycount
        Sub     EAX, MYCOUNT
@@:     Dec     EAX
        Jnz     @B
        Jmp     @F
@@:     Jbe     @End_Of
Push_Ax::
        Push    AX
add_Sub::
        Pop     AX
jmp$::  Jmp     Str_length
Fatal_Error     ENDP
        END
