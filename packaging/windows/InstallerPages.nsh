; SPDX-License-Identifier: GPL-3.0-or-later
; The pages: welcome, the notice and licences, for whom (administrators only), the PATH
; option, the folder, the progress, and Run at the end; the uninstaller's confirmation.
!include MUI2.nsh
!include nsDialogs.nsh

!define MUI_ICON "${QORVEL_ICON}"
!define MUI_UNICON "${QORVEL_ICON}"
; Our own pictures, drawn for 100, 150 and 200 %: the 100 % ones here, the others chosen for
; the screen's DPI when the window opens (QorvelPictures), so that none is stretched far.
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${QORVEL_PICTURES}/header-100.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${QORVEL_PICTURES}/welcome-100.bmp"
!define MUI_CUSTOMFUNCTION_GUIINIT QorvelPictures
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.QorvelPictures
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
; The GNU GPL asks for no agreement to use the program: the page informs, Next goes on.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(QorvelLicenceBottom)"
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

; The pictures for the screen's scale: MUI has unpacked its own by now, and loads the welcome
; and finish picture only when those pages open.
!macro QORVEL_PICTURES UN
Function ${UN}QorvelPictures
  System::Call 'user32::GetDC(p 0) p .r1'
  System::Call 'gdi32::GetDeviceCaps(p r1, i 88) i .r0'
  System::Call 'user32::ReleaseDC(p 0, p r1)'
  ${If} $0 >= 168
    File "/oname=$PLUGINSDIR\modern-header.bmp" "${QORVEL_PICTURES}/header-200.bmp"
    !if "${UN}" == ""
      File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${QORVEL_PICTURES}/welcome-200.bmp"
    !endif
  ${ElseIf} $0 >= 120
    File "/oname=$PLUGINSDIR\modern-header.bmp" "${QORVEL_PICTURES}/header-150.bmp"
    !if "${UN}" == ""
      File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${QORVEL_PICTURES}/welcome-150.bmp"
    !endif
  ${Else}
    Return
  ${EndIf}
  SetBrandingImage /IMGID=1046 /RESIZETOFIT "$PLUGINSDIR\modern-header.bmp"
FunctionEnd
!macroend
!insertmacro QORVEL_PICTURES ""
!insertmacro QORVEL_PICTURES un.
