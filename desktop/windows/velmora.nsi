; The Windows installer: puts the release's programs and assets into the install folder in the
; layout of `cmake --install` (bin\, share\velmora\), for the current user or, run by an
; administrator, for every user of the machine (MultiUser; /CurrentUser or /AllUsers on the
; command line, /S for a silent run). From bin\ the programs find ..\share\velmora and so keep
; the user's data in %APPDATA%\velmora, never in the install folder: the uninstaller then removes
; the files it installed, one by one, and leaves the data alone.
;
; scripts/package-windows builds it from a staged install, with beside this file
;   release_files.nsh    SetOutPath and File lines for every staged file
;   release_removal.nsh  a Delete line for every staged file, then RMDir for its folders,
;                        deepest first (RMDir without /r: a folder holding anything else stays)
; and the defines VERSION (the project's), VERSION_QUAD (the same as four numbers, for the file's
; version information) and, when the build has the window program, WINDOW_PROGRAM.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION
  !error "VERSION is not defined: build the installer with scripts/package-windows"
!endif
!ifndef VERSION_QUAD
  !error "VERSION_QUAD is not defined: build the installer with scripts/package-windows"
!endif
!define NAME "Velmora"
!define PUBLISHER "Velmora"
!define HOMEPAGE "https://www.velmora.com/"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
; The installer's own record (install folder and mode); the programs write no registry.
!define INSTALL_KEY "Software\Velmora\Installation"

Name "${NAME}"
OutFile "velmora-${VERSION}-setup.exe"
BrandingText "${NAME} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
; A second run installs into the folder and for the users of the first.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${INSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${INSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ABORTWARNING
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

Function .onInit
  ; /D=FOLDER on the command line sets $INSTDIR before this; MultiUser would put its default there.
  StrCpy $R0 "$INSTDIR"
  !insertmacro MULTIUSER_INIT
  ${If} $R0 != ""
    StrCpy $INSTDIR "$R0"
  ${EndIf}
FunctionEnd

Section "${NAME}" SectionProgram
  SectionIn RO
  !include "release_files.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  !ifdef WINDOW_PROGRAM
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\bin\velmora.exe" "" "$INSTDIR\bin\velmora.exe" 0
  !endif

  ; SHCTX is HKCU for the current user's copy and HKLM for every user's (set by MultiUser).
  WriteRegStr SHCTX "${INSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${INSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; The uninstaller is told which copy it removes: the current user's or every user's.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  !ifdef WINDOW_PROGRAM
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\velmora.exe,0"
  !endif
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; The copy to remove is the one this uninstaller lies in, whatever the registry records.
  StrCpy $R0 "$INSTDIR"
  !insertmacro MULTIUSER_UNINIT
  StrCpy $INSTDIR "$R0"
FunctionEnd

Section "Uninstall"
  ; Only what the installer put down: the user's data lives in %APPDATA%\velmora and is kept, and
  ; anything else left in the install folder keeps its folders too.
  !include "release_removal.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  !ifdef WINDOW_PROGRAM
    Delete "$SMPROGRAMS\${NAME}.lnk"
  !endif

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${INSTALL_KEY}"
  DeleteRegKey /ifempty SHCTX "Software\Velmora"
SectionEnd
