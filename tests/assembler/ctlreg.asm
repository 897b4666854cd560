; CTLREG.ASM - compares its argument with a register name in an include.
        .386P
        .Model  Flat
        INCLUDE CtlReg.mac

        .Code
Probe   PROC
        ReadCtl CR0
        ReadCtl CR3
        ret
Probe   ENDP
        END
