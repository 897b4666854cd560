; WIN64.ASM - x64 code for ml64: procedures with unwind information, and
; AVX on 256-bit registers.
Option  CaseMap:None

        .Data
Align 16
Vec1    Real4   16 DUP (1.5)
Vec2    Real4   16 DUP (2.5)
Result  Real4   16 DUP (?)
Mask8   DD      8 DUP (80000000h)

        .Code
; AddVectors - Result := Vec1 + Vec2 and other work on them, with AVX
AddVectors PROC FRAME
        push    rbp
        .PushReg rbp
        push    rbx
        .PUSHREG rbx
        sub     rsp, 48h
        .AllocStack 48h
        lea     rbp, [rsp + 20h]
        .SetFrame rbp, 20h
        movdqa  [rbp], xmm6
        .SaveXmm128 xmm6, 20h
        mov     [rsp + 40h], rsi
        .SaveReg rsi, 40h
        .EndProlog

        Vmovaps ymm0, YMMWORD PTR Vec1
        vaddps  ymm1, ymm0, YMMWORD PTR Vec2
        vmovups YMMWORD PTR Result, ymm1
        vbroadcastss ymm2, REAL4 PTR Vec1
        vperm2f128 ymm3, ymm1, ymm2, 21h
        vinsertf128 ymm4, ymm3, xmm0, 1
        vextractf128 XMMWORD PTR Result, ymm4, 1
        vmaskmovps ymm5, ymm0, YMMWORD PTR Mask8
        vblendvps ymm6, ymm5, ymm4, ymm0
        vtestps ymm6, ymm0
        vpermilps ymm7, ymm6, 1Bh
        vdpps   ymm7, ymm7, ymm1, 0F1h
        vpshufb xmm8, xmm9, XMMWORD PTR [rbp]
        vroundps ymm10, YmmWord Ptr Vec2, 3
        vcvttps2dq xmm7, xmm1
        vzeroupper

        mov     rsi, [rsp + 40h]
        movdqa  xmm6, [rbp]
        add     rsp, 48h
        pop     rbx
        pop     rbp
        ret
AddVectors ENDP

; Leaf - a leaf function needs no unwind information
Leaf    PROC
        mov     rax, rcx
        imul    rax, rdx
        ret
Leaf    ENDP
        END
