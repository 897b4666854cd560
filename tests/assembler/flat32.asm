; FLAT32.ASM - 32-bit flat code: prototypes, procedures with locals and
; register lists, calls through INVOKE.
        .386
        .Model  Flat, StdCall
        Option  CaseMap:None

ExitProcess     PROTO   :DWORD
WriteFile       PROTO   hFile:DWORD, lpBuf:PTR BYTE, nBytes:DWORD, lpDone:PTR DWORD, lpOver:DWORD
GetStdHandle    PROTO   nStd:DWORD
Sum3            PROTO   C a:DWORD, b:DWORD, c_:DWORD
CopyText        PROTO   pDst:PTR BYTE, pSrc:PTR BYTE

STD_OUTPUT_HANDLE EQU   -11

        .Data
Message DB      "Sum done", 13, 10, 0
MsgSize EQU     SIZEOF Message - 1
Written DD      0
Copy    DB      32 DUP (?)

        .Code
Sum3    PROC    C USES ebx a:DWORD, b:DWORD, c_:DWORD
        mov     eax, a
        mov     ebx, b
        add     eax, ebx
        Add     eax, c_
        ret
Sum3    ENDP

CopyText PROC   USES esi edi pDst:PTR BYTE, pSrc:PTR BYTE
        LOCAL   count:DWORD, last:BYTE
        mov     count, 0
        mov     esi, pSrc
        mov     edi, pDst
@@:     lodsb
        stosb
        mov     last, al
        inc     count
        test    al, al
        jnz     @B
        mov     eax, count
        ret
CopyText ENDP

Start   PROC
        LOCAL   hOut:DWORD
        INVOKE  Sum3, 1, 2, 3
        INVOKE  CopyText, ADDR Copy, ADDR Message
        INVOKE  GetStdHandle, STD_OUTPUT_HANDLE
        mov     hOut, eax
        INVOKE  WriteFile, hOut, ADDR Message, MsgSize, ADDR Written, 0
        .IF     eax == 0 && Written != MsgSize
            INVOKE ExitProcess, 1
        .ELSEIF Written > 100
            jmp  @F
        .ENDIF
@@:     INVOKE  ExitProcess, 0
Start   ENDP
        END     Start
