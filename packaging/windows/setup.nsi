; Kelmora's setup program: installs the program folder for the current user, without an
; administrator, into %LOCALAPPDATA%\Programs\Kelmora, with a Start menu entry, an optional
; desktop shortcut and an entry in the user's Apps list; the uninstaller takes away exactly what
; setup made, Kelmora's working files in the temporary folder and the update checker's in
; %LOCALAPPDATA%\kelmora. Japanese or English after the
; system's language; /S for a silent run, /DESKTOP to add the desktop shortcut in it. Built by MakeSetup.cmake, which defines VERSION,
; VERSION4 (four numbers), ICON, OUTFILE and FILES (the generated lists of the folder's files).
; A 64-bit setup for the 64-bit program: it runs wherever Kelmora does (and in a 64-bit Wine
; without its 32-bit half).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include Sections.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelmora"
!define PUBLISHER "Kelmora Project"

Name "Kelmora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kelmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Kelmora"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Kelmora ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) 2026 Kelmora Project. MIT License."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kelmora.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString SectionProgram ${LANG_ENGLISH} "Kelmora"
LangString SectionProgram ${LANG_JAPANESE} "Kelmora"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionDesktop ${LANG_JAPANESE} "デスクトップのショートカット"
LangString Running ${LANG_ENGLISH} "Kelmora is running. Choose OK to close it and go on, or Cancel to stop."
LangString Running ${LANG_JAPANESE} "Kelmora が起動しています。「OK」で Kelmora を閉じて続けます。「キャンセル」で中止します。"
LangString StillRunning ${LANG_ENGLISH} "Kelmora did not close. Close it, then choose Retry."
LangString StillRunning ${LANG_JAPANESE} "Kelmora を閉じられませんでした。Kelmora を閉じてから「再試行」を選んでください。"

; Kelmora holds the named mutex "Kelmora" while it runs (its single-instance guard). A running
; Kelmora is asked to close as its window's close button would (WM_CLOSE to the window titled
; Kelmora) once the user agrees, or at once in a silent run; setup goes on once the mutex is gone.
!macro CloseKelmora un
Function ${un}KelmoraRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Kelmora") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    Push 1
  ${Else}
    Push 0
  ${EndIf}
FunctionEnd

Function ${un}CloseKelmora
  Call ${un}KelmoraRunning
  Pop $1
  ${If} $1 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDOK IDOK close
  Quit
  close:
  FindWindow $2 "" "Kelmora"
  ${If} $2 <> 0
    SendMessage $2 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  ${EndIf}
  StrCpy $3 0
  wait:
  Sleep 200
  IntOp $3 $3 + 1
  Call ${un}KelmoraRunning
  Pop $1
  ${If} $1 == 1
  ${AndIf} $3 < 50
    Goto wait
  ${EndIf}
  ${If} $1 == 1
    MessageBox MB_RETRYCANCEL|MB_ICONSTOP "$(StillRunning)" /SD IDCANCEL IDRETRY close
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CloseKelmora ""
!insertmacro CloseKelmora "un."


Section "$(SectionProgram)" SecProgram
  SectionIn RO
  SetShellVarContext current
  ; An earlier installation in the folder goes first, by its own uninstaller, so that no file
  ; that this version no longer has stays behind.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}

  !insertmacro KelmoraInstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Kelmora.lnk" "$INSTDIR\Kelmora.exe" "" "$INSTDIR\Kelmora.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kelmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Kelmora.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "$(SectionDesktop)" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\Kelmora.lnk" "$INSTDIR\Kelmora.exe" "" "$INSTDIR\Kelmora.exe" 0
SectionEnd

Function .onInit
  SetShellVarContext current
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOP" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
  Call CloseKelmora
FunctionEnd

Function un.onInit
  SetShellVarContext current
  Call un.CloseKelmora
FunctionEnd

; Working files that Kelmora leaves in the temporary folder only when it was killed: its
; prefecture folders and the update handshake folder.
Function un.RemoveTemporaryFiles
  FindFirst $0 $1 "$TEMP\kelmora-prefectures-*"
  ${DoWhile} $1 != ""
    RMDir /r "$TEMP\$1"
    FindNext $0 $1
  ${Loop}
  FindClose $0
  RMDir /r "$TEMP\kelmora"
  ; The update checker's state and downloads (sub_program\updprobe.exe keeps them there).
  RMDir /r "$LOCALAPPDATA\kelmora"
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  ; What the update checker adds beside the data files when it installs new ones.
  Delete "$INSTDIR\data\KEN_ALL.CSV.previous"
  Delete "$INSTDIR\data\KEN_ALL.CSV.previous.new"
  Delete "$INSTDIR\data\KEN_ALL.CSV.new"
  Delete "$INSTDIR\data\about.dat.new"
  Delete "$INSTDIR\data\JIGYOSYO.CSV.new"
  Delete "$INSTDIR\data\update.journal"
  Delete "$INSTDIR\data\.updprobe-write-test"
  !insertmacro KelmoraDeleteFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kelmora.lnk"
  Delete "$DESKTOP\Kelmora.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Call un.RemoveTemporaryFiles
SectionEnd
