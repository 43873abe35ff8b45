; SPDX-License-Identifier: GPL-3.0-or-later
; What the installer and the uninstaller know and decide, shared by the pages and the checks.
!define QORVEL_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${QORVEL_PRODUCT_NAME}"
; The exit codes, as the README documents them (NSIS itself gives 1 for Cancel).
!define QORVEL_EXIT_RUNNING 2
!define QORVEL_EXIT_NEWER_INSTALLED 3
!define QORVEL_EXIT_NOT_ADMIN 4

Var Parameters
Var IsAdmin          ; 1: may install for everyone
Var Mode             ; machine or user
Var ModeFromSwitch   ; 1: /AllUsers or /CurrentUser chose it
Var ChosenFolder     ; from /D=, or empty
Var Previous         ; the folder of the copy installed in this mode, or empty
Var PreviousVersion
Var PreviousOnPath   ; the folder that copy added to the PATH, or empty
Var OtherCopy        ; the folder of the copy installed in the other mode, or empty
Var OtherVersion
Var NewerVersion     ; the newer installed version a downgrade would replace
Var CheckedFolder    ; named by the message about a running copy
Var Owner            ; the uninstaller's entry: machine, user, or empty for a copy not installed

; The uninstaller calls itself an uninstaller in its version resource too.
!uninstfinalize 'perl "${QORVEL_SCRIPTS}/name-uninstaller.pl" "${QORVEL_PRODUCT_NAME}" "%1"' = 0
