; INCL.ASM - takes its equates and macros from an include whose name has
; capitals, and names a library whose name holds an instruction.
        .386
        .Model  Flat
        Include Macro.inc
        IncludeLib Out.lib

        .Data
Grid    DD      Cells DUP (Stride)

        .Code
Clear   PROC
        Zero    eax
        Zero    Grid
        mov     ecx, Cells * Stride
        ret
Clear   ENDP
        END
