; SPDX-License-Identifier: GPL-3.0-or-later
; Where and whether to install: for everyone or for the current user, into the installed
; copy's folder, never over a newer version or a copy that is running. The uninstaller: only
; what belongs to its own folder.
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh

; Stops while a program runs from FOLDER: Windows does not let a running program's file be
; opened for writing, so only a copy in this very folder counts. Interactively Retry and
; Cancel; Cancel, and a silent run, end with exit code 2 before anything has changed.
!macro QORVEL_IN_USE FILE
  ${If} ${FileExists} "${FILE}"
    ClearErrors
    FileOpen $R8 "${FILE}" a
    ${If} ${Errors}
      StrCpy $R9 1
    ${Else}
      FileClose $R8
    ${EndIf}
  ${EndIf}
!macroend
!macro QORVEL_STOP_IF_RUNNING FOLDER
  StrCpy $CheckedFolder "${FOLDER}"
  ${Do}
    StrCpy $R9 0
    !insertmacro QORVEL_IN_USE "$CheckedFolder\qorvel-calc.exe"
    !insertmacro QORVEL_IN_USE "$CheckedFolder\qorvel.exe"
    ${If} $R9 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(QorvelRunning)" /SD IDCANCEL IDRETRY +3
    SetErrorLevel ${QORVEL_EXIT_RUNNING}
    Quit
  ${Loop}
!macroend

; The mode's shell folders and registry hive, the copy installed in it, and the folder.
Function UseMode
  ${If} $Mode == machine
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ReadRegStr $Previous SHCTX "${QORVEL_UNINSTALL_KEY}" InstallLocation
  ${If} $Previous == ""
    ; Installed by an installer that wrote only its own key.
    ReadRegStr $Previous SHCTX "Software\${QORVEL_PUBLISHER}\${QORVEL_PRODUCT_NAME}" ""
  ${EndIf}
  ReadRegStr $PreviousVersion SHCTX "${QORVEL_UNINSTALL_KEY}" DisplayVersion
  ReadRegStr $PreviousOnPath SHCTX "${QORVEL_UNINSTALL_KEY}" AddedToPath
  ; One copy per user: a copy in the other mode is replaced like one in another folder.
  ${If} $Mode == machine
    ReadRegStr $OtherCopy HKCU "${QORVEL_UNINSTALL_KEY}" InstallLocation
    ReadRegStr $OtherVersion HKCU "${QORVEL_UNINSTALL_KEY}" DisplayVersion
  ${Else}
    ReadRegStr $OtherCopy HKLM "${QORVEL_UNINSTALL_KEY}" InstallLocation
    ReadRegStr $OtherVersion HKLM "${QORVEL_UNINSTALL_KEY}" DisplayVersion
  ${EndIf}
  ${If} $ChosenFolder != ""
    StrCpy $INSTDIR $ChosenFolder
  ${ElseIf} $Previous != ""
    StrCpy $INSTDIR $Previous
  ${ElseIf} $Mode == machine
    StrCpy $INSTDIR "$PROGRAMFILES64\${QORVEL_PRODUCT_NAME}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${QORVEL_PRODUCT_NAME}"
  ${EndIf}
  Call QorvelPreselectPath
FunctionEnd

; A newer version installed in either mode stays unless /AllowDowngrade or Yes asks otherwise.
Function RefuseDowngrade
  StrCpy $R0 0
  ${If} $PreviousVersion != ""
    ${VersionCompare} "${QORVEL_VERSION}" "$PreviousVersion" $R0
  ${EndIf}
  ${If} $R0 == 2
    StrCpy $NewerVersion $PreviousVersion
  ${ElseIf} $OtherVersion != ""
    ${VersionCompare} "${QORVEL_VERSION}" "$OtherVersion" $R0
    StrCpy $NewerVersion $OtherVersion
  ${EndIf}
  ${If} $R0 != 2
    Return
  ${EndIf}
  ClearErrors
  ${GetOptions} $Parameters /AllowDowngrade $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(QorvelNewerInstalled)" /SD IDNO IDYES +3
  SetErrorLevel ${QORVEL_EXIT_NEWER_INSTALLED}
  Quit
FunctionEnd

; Checks that the folders to be replaced are free.
Function StopIfRunning
  !insertmacro QORVEL_STOP_IF_RUNNING "$INSTDIR"
  ${If} $Previous != ""
  ${AndIf} $Previous != $INSTDIR
    !insertmacro QORVEL_STOP_IF_RUNNING "$Previous"
  ${EndIf}
  ${If} $OtherCopy != ""
  ${AndIf} $OtherCopy != $INSTDIR
    !insertmacro QORVEL_STOP_IF_RUNNING "$OtherCopy"
  ${EndIf}
FunctionEnd

; Everything is decided here, before any page or file: the mode, the folder, the checks.
Function .onInit
  StrCpy $ChosenFolder $INSTDIR
  ${GetParameters} $Parameters
  StrCpy $IsAdmin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == Admin
    StrCpy $IsAdmin 1
  ${EndIf}

  StrCpy $Mode ""
  StrCpy $ModeFromSwitch 0
  ClearErrors
  ${GetOptions} $Parameters /CurrentUser $0
  ${IfNot} ${Errors}
    StrCpy $Mode user
    StrCpy $ModeFromSwitch 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $Parameters /AllUsers $0
  ${IfNot} ${Errors}
    StrCpy $Mode machine
    StrCpy $ModeFromSwitch 1
  ${EndIf}
  ${If} $Mode == ""
    ; Where a copy is installed already; otherwise for everyone if the account may.
    StrCpy $Mode user
    ${If} $IsAdmin == 1
      StrCpy $Mode machine
      ReadRegStr $0 HKLM "${QORVEL_UNINSTALL_KEY}" InstallLocation
      ReadRegStr $1 HKCU "${QORVEL_UNINSTALL_KEY}" InstallLocation
      ${If} $0 == ""
      ${AndIf} $1 != ""
        StrCpy $Mode user
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $Mode == machine
  ${AndIf} $IsAdmin != 1
    MessageBox MB_OK|MB_ICONSTOP "$(QorvelNeedsAdmin)" /SD IDOK
    SetErrorLevel ${QORVEL_EXIT_NOT_ADMIN}
    Quit
  ${EndIf}

  Call UseMode
  Call RefuseDowngrade
  Call StopIfRunning
FunctionEnd

; Another folder than the installed copy's (/D= or the directory page): that copy goes first,
; so that one copy and one entry remain.
!macro QORVEL_REPLACE_OTHER_COPY
  ; An uninstaller that has just ended here may still be deleting its own file: let it finish,
  ; so that it cannot take the new one.
  ${For} $0 1 30
    ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
    ${OrIf} ${FileExists} "$INSTDIR\qorvel-calc.exe"
      ${Break}
    ${EndIf}
    Sleep 500
  ${Next}
  ${If} $Previous != ""
  ${AndIf} $Previous != $INSTDIR
  ${AndIf} ${FileExists} "$Previous\Uninstall.exe"
    ExecWait '"$Previous\Uninstall.exe" /S _?=$Previous'
    Delete "$Previous\Uninstall.exe"
    RMDir "$Previous"
  ${EndIf}
  ${If} $OtherCopy != ""
  ${AndIf} $OtherCopy != $INSTDIR
  ${AndIf} ${FileExists} "$OtherCopy\Uninstall.exe"
    ExecWait '"$OtherCopy\Uninstall.exe" /S _?=$OtherCopy'
    Delete "$OtherCopy\Uninstall.exe"
    RMDir "$OtherCopy"
  ${EndIf}
!macroend

; The uninstaller, one Start-menu shortcut at the top level, and the Apps & features entry.
!macro QORVEL_REGISTER
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; What older installers made: a Start-menu folder with an uninstall shortcut, a key of ours.
  Delete "$SMPROGRAMS\${QORVEL_PRODUCT_NAME}\${QORVEL_PRODUCT_NAME}.lnk"
  Delete "$SMPROGRAMS\${QORVEL_PRODUCT_NAME}\Uninstall.lnk"
  RMDir "$SMPROGRAMS\${QORVEL_PRODUCT_NAME}"
  DeleteRegKey SHCTX "Software\${QORVEL_PUBLISHER}\${QORVEL_PRODUCT_NAME}"
  DeleteRegKey /ifempty SHCTX "Software\${QORVEL_PUBLISHER}"
  DeleteRegKey SHCTX "${QORVEL_UNINSTALL_KEY}"

  CreateShortCut "$SMPROGRAMS\${QORVEL_PRODUCT_NAME}.lnk" "$INSTDIR\qorvel-calc.exe" "" \
    "$INSTDIR\qorvel-calc.exe" 0 SW_SHOWNORMAL "" "$(QorvelShortcutDescription)"

  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" DisplayName "${QORVEL_PRODUCT_NAME}"
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" DisplayVersion "${QORVEL_VERSION}"
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" Publisher "${QORVEL_PUBLISHER}"
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" DisplayIcon "$INSTDIR\qorvel-calc.exe"
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  ; Run in place (_?=), so that a silent uninstall returns only when it is done, with its code.
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe" _?=$INSTDIR'
  WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" QuietUninstallString \
    '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${QORVEL_UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${QORVEL_UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${QORVEL_UNINSTALL_KEY}" EstimatedSize $0
!macroend

; The PATH entry: added once (the helper finds it if it is there), recorded only if we added
; it or added it before, removed when the option is left out.
!macro QORVEL_PATH_HELPER ACTION FOLDER
  InitPluginsDir
  File "/oname=$PLUGINSDIR\qorvel-path-entry.exe" "${QORVEL_PATH_HELPER}"
  ExecWait '"$PLUGINSDIR\qorvel-path-entry.exe" ${ACTION} "${FOLDER}"' $0
  Delete "$PLUGINSDIR\qorvel-path-entry.exe"
!macroend
!macro QORVEL_UPDATE_PATH SECTION
  ${If} ${SectionIsSelected} ${SECTION}
    !insertmacro QORVEL_PATH_HELPER add "$INSTDIR"
    ${If} $0 == 0
      WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" AddedToPath "$INSTDIR"
    ${ElseIf} $0 == 1
    ${AndIf} $PreviousOnPath == $INSTDIR
      WriteRegStr SHCTX "${QORVEL_UNINSTALL_KEY}" AddedToPath "$INSTDIR"
    ${EndIf}
  ${ElseIf} $PreviousOnPath == $INSTDIR
    !insertmacro QORVEL_PATH_HELPER remove "$INSTDIR"
  ${EndIf}
!macroend
!macro QORVEL_PRESELECT_PATH SECTION
  ClearErrors
  ${GetOptions} $Parameters /AddToPath $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SECTION}
  ${ElseIf} $PreviousOnPath != ""
    !insertmacro SelectSection ${SECTION}
  ${Else}
    !insertmacro UnselectSection ${SECTION}
  ${EndIf}
!macroend

; The finish page's Run: an elevated installer would pass its rights on, so Explorer starts
; the program as the signed-in user.
Function RunProgram
  ${If} $IsAdmin == 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\qorvel-calc.exe"'
  ${Else}
    Exec '"$INSTDIR\qorvel-calc.exe"'
  ${EndIf}
FunctionEnd

; The entry is this uninstaller's only if it names this folder: the uninstaller of a copy
; left elsewhere removes that copy's files and leaves the live copy's entry and shortcut.
Function un.onInit
  StrCpy $Owner ""
  SetShellVarContext all
  ReadRegStr $0 HKLM "${QORVEL_UNINSTALL_KEY}" InstallLocation
  ${If} $0 == $INSTDIR
    StrCpy $Owner machine
  ${Else}
    SetShellVarContext current
    ReadRegStr $0 HKCU "${QORVEL_UNINSTALL_KEY}" InstallLocation
    ${If} $0 == $INSTDIR
      StrCpy $Owner user
    ${EndIf}
  ${EndIf}
  !insertmacro QORVEL_STOP_IF_RUNNING "$INSTDIR"
FunctionEnd

!macro QORVEL_UNREGISTER
  ; Out of the folder, so that it can go.
  SetOutPath "$TEMP"
  ${If} $Owner != ""
    ReadRegStr $1 SHCTX "${QORVEL_UNINSTALL_KEY}" AddedToPath
    ${If} $1 != ""
      !insertmacro QORVEL_PATH_HELPER remove "$1"
    ${EndIf}
    Delete "$SMPROGRAMS\${QORVEL_PRODUCT_NAME}.lnk"
    DeleteRegKey SHCTX "${QORVEL_UNINSTALL_KEY}"
    DeleteRegKey /ifempty SHCTX "Software\${QORVEL_PUBLISHER}"
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  ; A running program's file cannot be deleted, but on Windows it can be moved: out of the
  ; folder, so that the folder goes now, into the temporary folder, from which a hidden command
  ; deletes it once this uninstaller has ended. Where it cannot (Wine), the command deletes it
  ; and the folder where they are, a moment later.
  StrCpy $2 "$EXEPATH"
  ${If} ${FileExists} "$EXEPATH"
    GetTempFileName $3
    Delete $3
    ClearErrors
    Rename "$EXEPATH" $3
    ${IfNot} ${Errors}
      StrCpy $2 $3
    ${EndIf}
  ${EndIf}
  RMDir "$INSTDIR"
  ${If} ${FileExists} $2
    ExecShell "open" "$SYSDIR\cmd.exe" '/c for /l %i in (1,1,30) do @(ping -n 2 127.0.0.1 >nul & del /f /q "$2" 2>nul & rmdir "$EXEDIR" 2>nul & rmdir "$INSTDIR" 2>nul & if not exist "$2" exit)' SW_HIDE
  ${EndIf}
!macroend
