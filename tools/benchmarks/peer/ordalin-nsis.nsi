; The peer benchmark's standard installer: what a clinic's IT department would build instead of Install.exe
; with Debian's NSIS (Modern UI 2, Russian; welcome, folder, progress with details, finish). At run time it
; copies the database and the database engine's files from the distribution folder it is started from
; ($EXEDIR) with CopyFiles, as Install.exe does, and makes a desktop shortcut to the suite's main program.
; /S installs without a window; /D=folder (last on the command line, unquoted) picks the folder.
; Built by tools/benchmarks/peer-benchmark.sh into the sample distribution:
;   makensis -DOUTFILE=<distribution>/Setup-NSIS.exe tools/benchmarks/peer/ordalin-nsis.nsi
; A 64-bit program, like Install.exe (Debian's NSIS ships the amd64-unicode stubs; the 32-bit ones would
; need Wine's 32-bit half).
Unicode true
Target amd64-unicode
!ifndef OUTFILE
  !define OUTFILE "Setup-NSIS.exe"
!endif

!include "MUI2.nsh"

Name "Ордалин"
OutFile "${OUTFILE}"
InstallDir "C:\Holter"
RequestExecutionLevel admin
ShowInstDetails show

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "Russian"

Section "Ордалин"
  ; The database.
  CreateDirectory "$INSTDIR\DTAfb"
  CopyFiles /SILENT "$EXEDIR\DTAfb\NV3.FDB" "$INSTDIR\DTAfb"
  ; The database engine: its files in the installation folder, its language files in intl\, its function
  ; files and the suite's function libraries in udf\ (where Install.exe puts them).
  SetOutPath "$INSTDIR"
  CopyFiles /SILENT "$EXEDIR\Firebird\*.*" "$INSTDIR"
  CreateDirectory "$INSTDIR\udf"
  CopyFiles /SILENT "$EXEDIR\UDF\*.*" "$INSTDIR\udf"
  ; The shortcut on the user's desktop.
  CreateShortcut "$DESKTOP\Ордалин.lnk" "$INSTDIR\Kabinet.exe" "" "" 0 SW_SHOWNORMAL "" \
      "Комплекс суточного мониторирования электрокардиограмм"
SectionEnd
