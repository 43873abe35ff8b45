; The pages: welcome, the notice and licences, for whom (administrators only), the PATH
; option, the folder, the progress, and Run at the end; the uninstaller's confirmation.
!include MUI2.nsh
!include nsDialogs.nsh

!define MUI_ICON "${QORVEL_ICON}"
!define MUI_UNICON "${QORVEL_ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${QORVEL_LICENCE_PAGE}"
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE StopIfRunning
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the default; Windows' display language picks another that is here.
!insertmacro MUI_LANGUAGE English
!insertmacro MUI_LANGUAGE German

Var ModeEveryone
Var ModeMe

; For everyone or for me: offered to administrators when no switch has chosen.
Function ModePage
  ${If} $IsAdmin != 1
  ${OrIf} $ModeFromSwitch == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(QorvelModeTitle)" "$(QorvelModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 0 100% 12u "$(QorvelModeEveryone)"
  Pop $ModeEveryone
  ${NSD_CreateRadioButton} 0 18u 100% 12u "$(QorvelModeMe)"
  Pop $ModeMe
  ${If} $Mode == machine
    ${NSD_Check} $ModeEveryone
  ${Else}
    ${NSD_Check} $ModeMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeMe $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $Mode user
  ${Else}
    StrCpy $Mode machine
  ${EndIf}
  Call UseMode
  Call RefuseDowngrade
  Call StopIfRunning
FunctionEnd
