;=============================================================================
; CLOCK.ASM  -  a resident-free desk clock for the DOS text screen
;
; Shows the time of day in the top right corner of the screen and keeps it
; up to date until a key is pressed.  An optional alarm time can be given on
; the command line:
;
;       CLOCK            show the time only
;       CLOCK 07:30      beep once the clock reaches 07:30
;       CLOCK /12        show the time on a 12-hour dial (am/pm)
;
; Build with MASM 6.1:   ML /Cp clock.asm
;=============================================================================

        TITLE   Clock - time of day in the corner of the screen

COMMENT ~
    History
    -------
    1.0   first version: INT 21h function 2Ch polled in a tight loop.
    1.1   waits for the BIOS timer tick (INT 1Ah) between readings, so the
          program no longer keeps the processor busy; alarm added.
    1.2   12-hour dial, the cursor is put back where it was on exit.

    Known limits: the alarm is checked to the minute, and a time set with
    the DOS TIME command while the clock runs is picked up at the next tick.
~

        .Model  Small
        .386
        .Stack  200h

;-----------------------------------------------------------------------------
; Constants
;-----------------------------------------------------------------------------
CR              EQU     13
LF              EQU     10
BELL            EQU     7
ATTR_CLOCK      EQU     1Fh             ; bright white on blue
CLOCK_ROW       EQU     0
CLOCK_COL       EQU     70
TICKS_PER_SEC   EQU     18              ; near enough for a clock display
NO_ALARM        EQU     0FFFFh

;-----------------------------------------------------------------------------
; Macros
;-----------------------------------------------------------------------------

; DosCall - call a DOS function, with AH set to the function number
DosCall MACRO function
        MOV     AH, function
        INT     21h
        ENDM

; PrintStr - write a '$'-terminated string from the data segment
PrintStr MACRO text
        MOV     DX, OFFSET text
        DosCall 09h
        ENDM

; PutCell - store one character with the clock attribute at ES:DI
PutCell MACRO char
        MOV     AL, char
        MOV     AH, ATTR_CLOCK
        STOSW
        ENDM

;-----------------------------------------------------------------------------
; Initialised data
;-----------------------------------------------------------------------------
        .DATA

Banner          DB      "Clock 1.2 - press any key to stop", CR, LF, '$'
AlarmSet        DB      "Alarm set for ", '$'
AlarmNote       DB      CR, LF, "Time's up!", BELL, CR, LF, '$'
BadArg          DB      "Usage: CLOCK [hh:mm] [/12]", CR, LF, '$'
NewLine         DB      CR, LF, '$'
AmText          DB      "am"
PmText          DB      "pm"

AlarmTime       DW      NO_ALARM        ; hours * 60 + minutes
TwelveHour      DB      0               ; 1 for the am/pm dial
VideoSeg        DW      0B800h          ; colour text screen

;-----------------------------------------------------------------------------
; Uninitialised data
;-----------------------------------------------------------------------------
        .DATA?

Hours           DB      ?
Minutes         DB      ?
Seconds         DB      ?
LastSecond      DB      ?
SavedCursor     DW      ?               ; row in DH, column in DL
Saved           DW      10 DUP (?)      ; screen cells under the clock

;-----------------------------------------------------------------------------
; Code
;-----------------------------------------------------------------------------
        .CODE

;-----------------------------------------------------------------------------
; Main - set up, run the clock until a key is pressed, clean up
;-----------------------------------------------------------------------------
Main    Proc
        MOV     AX, @data
        MOV     DS, AX

        CALL    ParseArgs               ; ES still points at the PSP here
        .IF     CARRY?
          PrintStr BadArg
          MOV     AL, 1
          JMP     Done
        .ENDIF

        PrintStr Banner
        .IF     AlarmTime != NO_ALARM
          PrintStr AlarmSet
          MOV     AX, AlarmTime
          CALL    PrintHourMinute
          PrintStr NewLine
        .ENDIF

        CALL    CheckVideo
        CALL    SaveCorner
        MOV     LastSecond, 0FFh

        .WHILE  1
          MOV     AH, 01h               ; key waiting?
          INT     16h
          .BREAK  .IF !ZERO?
          CALL    WaitTick
          CALL    ReadTime
          MOV     AL, Seconds
          .CONTINUE .IF AL == LastSecond
          MOV     LastSecond, AL
          CALL    ShowTime
          CALL    CheckAlarm
        .ENDW

        MOV     AH, 00h                 ; swallow the key
        INT     16h
        CALL    RestoreCorner
        XOR     AL, AL
Done:
        .EXIT
Main    ENDP

;-----------------------------------------------------------------------------
; ParseArgs - read the command tail at ES:0080h
;   In:   ES = PSP segment
;   Out:  carry set when the tail holds something that is not understood
;-----------------------------------------------------------------------------
ParseArgs PROC USES SI
        MOV     SI, 80h
        MOVZX   CX, BYTE PTR ES:[SI]    ; length of the tail
        INC     SI
NextChar:
        JCXZ    ArgsDone
        MOV     AL, ES:[SI]
        .IF     AL == ' ' || al == 9
          INC     SI
          DEC     CX
          JMP     NextChar
        .ENDIF
        .IF     AL == '/'
          CMP     CX, 3
          JB      ArgsBad
          CMP     WORD PTR ES:[SI+1], '21'   ; the characters 1 then 2
          JNE     ArgsBad
          MOV     TwelveHour, 1
          ADD     SI, 3
          SUB     CX, 3
          JMP     NextChar
        .ENDIF
        CMP     CX, 5                   ; hh:mm
        JB      ArgsBad
        CMP     BYTE PTR ES:[SI+2], ':'
        JNE     ArgsBad
        CALL    TwoDigits               ; hours into AL
        JC      ArgsBad
        CMP     AL, 23
        JA      ArgsBad
        MOV     BL, 60
        MUL     BL
        MOV     DX, AX
        ADD     SI, 3
        CALL    TwoDigits               ; minutes
        JC      ArgsBad
        CMP     AL, 59
        JA      ArgsBad
        XOR     AH, AH
        ADD     AX, DX
        MOV     AlarmTime, AX
        ADD     SI, 2
        SUB     CX, 5
        JMP     NextChar
ArgsBad:
        STC
        RET
ArgsDone:
        CLC
        RET
ParseArgs ENDP

;-----------------------------------------------------------------------------
; TwoDigits - two decimal digits at ES:SI into AL; carry set if not digits
;-----------------------------------------------------------------------------
TwoDigits PROC
        MOV     AL, ES:[SI]
        SUB     AL, '0'
        CMP     AL, 9
        JA      NotDigits
        MOV     BL, 10
        MUL     BL                      ; AX = tens * 10
        MOV     BL, ES:[SI+1]
        SUB     BL, '0'
        CMP     BL, 9
        JA      NotDigits
        ADD     AL, BL
        CLC
        RET
NotDigits:
        STC
        RET
TwoDigits ENDP

;-----------------------------------------------------------------------------
; CheckVideo - use segment B000h on a monochrome adapter
;-----------------------------------------------------------------------------
CheckVideo PROC
        MOV     AH, 0Fh                 ; current video mode into AL
        INT     10h
        .if     AL == 7
          MOV     VideoSeg, 0B000h
        .endif
        RET
CheckVideo ENDP

;-----------------------------------------------------------------------------
; SaveCorner / RestoreCorner - keep what the clock covers, and the cursor
;-----------------------------------------------------------------------------
SaveCorner PROC USES si di es
        mov     ah, 03h
        xor     bh, bh
        int     10h
        mov     SavedCursor, dx
        push    ds
        mov     ax, ds
        mov     es, ax
        mov     ds, VideoSeg
        mov     si, (CLOCK_ROW * 80 + CLOCK_COL) * 2
        mov     di, OFFSET Saved
        mov     cx, LENGTHOF Saved
        rep     movsw
        pop     ds
        ret
SaveCorner ENDP

RestoreCorner PROC USES si di es
        mov     es, VideoSeg
        mov     si, OFFSET Saved
        mov     di, (CLOCK_ROW * 80 + CLOCK_COL) * 2
        mov     cx, LENGTHOF Saved
        rep     movsw
        mov     ah, 02h
        xor     bh, bh
        mov     dx, SavedCursor
        int     10h
        ret
RestoreCorner ENDP

;-----------------------------------------------------------------------------
; WaitTick - wait until the BIOS tick count changes (about 55 ms)
;-----------------------------------------------------------------------------
WaitTick PROC
        XOR     AH, AH
        Int     1Ah                     ; tick count in CX:DX
        mov     bx, dx
@@:     xor     ah, ah
        int     1Ah
        cmp     dx, bx
        je      @B
        ret
WaitTick ENDP

;-----------------------------------------------------------------------------
; ReadTime - hours, minutes and seconds from DOS
;-----------------------------------------------------------------------------
ReadTime PROC
        DosCall 2Ch                     ; CH = hours, CL = minutes, DH = seconds
        Mov     Hours, CH
        Mov     Minutes, CL
        Mov     Seconds, DH
        ret
ReadTime ENDP

;-----------------------------------------------------------------------------
; ShowTime - draw hh:mm:ss (and am/pm) straight into video memory
;-----------------------------------------------------------------------------
ShowTime PROC USES di es
        LOCAL   suffix:WORD

        mov     es, VideoSeg
        mov     di, (CLOCK_ROW * 80 + CLOCK_COL) * 2
        mov     al, Hours
        mov     suffix, '  '
        .IF     TwelveHour
          mov     bx, OFFSET AmText
          .IF     al >= 12
            mov     bx, OFFSET PmText
            sub     al, 12
          .ENDIF
          .IF     al == 0
            mov     al, 12              ; midnight and noon are 12
          .ENDIF
          mov     dx, [bx]
          mov     suffix, dx
        .ENDIF
        call    PutTwoDigits
        PutCell ':'
        mov     al, Minutes
        call    PutTwoDigits
        PutCell ':'
        mov     al, Seconds
        call    PutTwoDigits
        mov     dx, suffix
        PutCell dl
        PutCell dh
        ret
ShowTime ENDP

;-----------------------------------------------------------------------------
; PutTwoDigits - AL (0 to 99) as two digits at ES:DI
;-----------------------------------------------------------------------------
PutTwoDigits PROC
        aam                             ; AH = tens, AL = units
        add     ax, 3030h
        xchg    al, ah
        push    ax
        PutCell al
        pop     ax
        mov     al, ah
        PutCell al
        ret
PutTwoDigits ENDP

;-----------------------------------------------------------------------------
; CheckAlarm - beep and forget the alarm once its minute has come
;-----------------------------------------------------------------------------
CheckAlarm PROC
        cmp     AlarmTime, NO_ALARM
        je      NoAlarm
        mov     al, Hours
        mov     bl, 60
        mul     bl
        movzx   bx, Minutes
        add     ax, bx
        .IF     ax == AlarmTime
          PrintStr AlarmNote
          mov     AlarmTime, NO_ALARM
        .ENDIF
NoAlarm:
        ret
CheckAlarm ENDP

;-----------------------------------------------------------------------------
; PrintHourMinute - AX minutes after midnight, as hh:mm through DOS
;-----------------------------------------------------------------------------
PrintHourMinute PROC
        mov     bl, 60
        div     bl                      ; AL = hours, AH = minutes
        push    ax
        call    PrintTwoDigits
        mov     dl, ':'
        DosCall 02h
        pop     ax
        mov     al, ah
        call    PrintTwoDigits
        ret
PrintHourMinute ENDP

PrintTwoDigits PROC
        aam
        add     ax, 3030h
        push    ax
        mov     dl, ah
        DosCall 02h
        pop     ax
        mov     dl, al
        DosCall 02h
        ret
PrintTwoDigits ENDP

        END     Main
