; What the installer adds to CPack's NSIS script, as macros the CPack variables insert.

; Whether Qorvel Calc runs: the program holds a named mutex for as long as it runs. While it
; does, asks the user to close it, with Retry and Cancel. Cancel, and a silent run, stop with
; exit code 2 before anything is changed, so an install is never half replaced and an
; uninstall never leaves files without their uninstaller.
!include LogicLib.nsh

!macro QORVEL_STOP_IF_RUNNING WHAT
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${QORVEL_RUNNING_MUTEX}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${QORVEL_PRODUCT_NAME} is running.$\n$\nClose it, then choose Retry to ${WHAT}." \
      /SD IDCANCEL IDRETRY +3
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend

!define QORVEL_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${QORVEL_PRODUCT_NAME}"

; What Apps & features reads beyond CPack's entry: the folder, the size in KiB, and the two
; flags as the numbers Windows reads (CPack writes them as texts).
!macro QORVEL_COMPLETE_ENTRY
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegDWORD SHCTX "${QORVEL_UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${QORVEL_UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${QORVEL_UNINSTALL_KEY}" EstimatedSize $0
!macroend

; Once the program's own key is gone, the maker's key goes too if nothing else is in it.
!macro QORVEL_REMOVE_MAKER_KEY
  DeleteRegKey /ifempty SHCTX "Software\Qorvel"
!macroend
