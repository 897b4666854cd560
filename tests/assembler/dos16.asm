; DOS16.ASM - a small DOS program: copies a greeting into a buffer, counts
; its blanks and prints it through DOS.
        TITLE   Dos16 - segments, strings and records
        .Model  Small
        .Stack  100h

COMMENT *
    This block is passed through as it stands: MOV AX, BX and INT 21h here
    are text, not code.
*

CR      EQU     0Dh
LF      EQU     0Ah

Entry   STRUC
Key     DW      ?
Count   DB      ?
Label_  DB      8 DUP (?)
Entry   ENDS

        .Data
Greeting DB     'Hello from DOS', CR, LF
GreetLen EQU    $ - Greeting
Buffer  DB      64 DUP (0)
Blanks  DW      0
Table   Entry   <1, 2, 'first'>, <3, 4, 'second'>
Words   DW      4 DUP (1, 2 DUP (3))
        DB      '$'

Extra   SEGMENT PARA PUBLIC 'FAR_DATA'
Spare   DB      16 DUP ('*')
Extra   ENDS

        .Code
Start:  MOV     AX, @Data
        MOV     DS, AX
        MOV     ES, AX
        ASSUME  ES:DGROUP

        CLD
        MOV     SI, OFFSET Greeting
        MOV     DI, OFFSET Buffer
        MOV     CX, GreetLen
        REP     MOVSB
        MOV     AL, '$'
        STOSB

        MOV     DI, OFFSET Buffer
        MOV     CX, GreetLen
        MOV     AL, ' '
Scan:   REPNE   SCASB
        JNE     Done
        INC     Blanks
        JCXZ    Done
        JMP     Scan
Done:
        MOV     SI, OFFSET Table
        MOV     AX, [SI].Entry.Key
        ADD     AL, [SI + SIZE Entry].Entry.Count
        MOV     BX, OFFSET Table
        MOV     DL, (Entry PTR [BX]).Count
        LODSW
        MOV     SI, OFFSET Greeting
        MOV     DI, OFFSET Buffer
        MOV     CX, 5
        REPE    CMPSB

        PUSH    DS
        MOV     AX, SEG Spare
        MOV     DS, AX
        ASSUME  DS:Extra
        MOV     AL, Spare
        POP     DS
        ASSUME  DS:DGROUP

        MOV     DX, OFFSET Buffer
        MOV     AH, 09h
        INT     21h
        MOV     AX, 4C00h
        INT     21h
        END     Start
