#!/usr/bin/env bash
# Lays out a complete sample distribution folder around a built Install.exe, from files of our own:
#   tools/make-sample-distribution.sh <Install.exe> <folder>
# The Windows Installer package Ordalin.msi is taken from beside Install.exe (target holter_package).
# The fixture programs are taken from the "fixtures" folder beside Install.exe (target holter_fixtures).
# The database, engine and library files are small placeholders (the installer copies them by name and
# never reads them); the seven fonts are free stand-ins from fonts-liberation under the suite's file names;
# the driver installer and the release scripts are harmless programs and scripts that only leave a trace:
#   FTDIDriverInstall\FTDIDriverInstall.trace  one line per run of the driver installer: its working
#                                              folder, a tab, its own path (UTF-8)
#   backup\<release>\Install.trace             one line per run of that release's Install.cmd: its working
#                                              folder, as cmd.exe writes it (in the OEM code page)
# The newest release (v010121) also copies a stand-in of the suite's main program, Kabinet.exe, from its
# working folder into the installation folder, so that the desktop shortcut points at a real program.
# Every file carries the date 2021-01-01 10:00 UTC, so that a copy that keeps the source's date shows.
set -euo pipefail
install_exe=$1
out=$2
fixtures=$(dirname "$install_exe")/fixtures
fonts=/usr/share/fonts/truetype/liberation

for program in exit_with_code driver_installer_standin; do
  [ -f "$fixtures/$program.exe" ] || { echo "Missing $fixtures/$program.exe (build the target holter_fixtures)" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"/{DTAfb,Firebird/intl,Firebird/udf,UDF,FTDIDriverInstall,Updater,fonts,Settings}
cp "$install_exe" "$out/Install.exe"
# The Windows Installer package that the 64-bit build makes beside Install.exe (packaging/), for group policy.
if [ -f "$(dirname "$install_exe")/Ordalin.msi" ]; then
  cp "$(dirname "$install_exe")/Ordalin.msi" "$out/Ordalin.msi"
else
  echo "No Ordalin.msi beside $install_exe (the target holter_package of the win64 preset builds it): the sample has no package" >&2
fi

placeholder() { printf 'sample %s for the installer test distribution\n' "$(basename "$1")" > "$1"; }

placeholder "$out/DTAfb/NV3.FDB"
for f in aliases.conf firebird.conf fbclient.Dll ib_util.Dll icudt30.Dll icuin30.Dll icuuc30.Dll \
         msvcp80.Dll msvcr80.Dll msvcp71.Dll msvcr71.Dll firebird.msg gbak.exe gds32.dll; do
  placeholder "$out/Firebird/$f"
done
for f in fbintl.conf fbintl.dll; do placeholder "$out/Firebird/intl/$f"; done
for f in fbudf.dll ib_udf.dll fbudf.sql ib_udf.sql ib_udf2.sql; do placeholder "$out/Firebird/udf/$f"; done
for f in Arvel.Dll Bostra.Dll Cindel.Dll Dravon.Dll; do placeholder "$out/UDF/$f"; done

cp "$fixtures/driver_installer_standin.exe" "$out/FTDIDriverInstall/FTDIDriverInstall.exe"

# Release folders: a letter followed by the release date as DDMMYY; v010121 (1 January 2021) is the
# newest. "WithOutAnswer" is the updater's folder of unanswered updates: its script must never run.
release_script() {  # release_script FOLDER [EXTRA COMMAND]
  mkdir -p "$1"
  {
    printf '@echo off\r\nrem Sample release script: records the folder it runs in, one line per run.\r\n'
    printf 'cd>>"%%~dp0Install.trace"\r\n'
    [ -z "${2:-}" ] || printf '%s\r\n' "$2"
    printf 'exit /b 0\r\n'
  } > "$1/Install.cmd"
}
release_script "$out/backup/v311220"
release_script "$out/backup/v150620"
release_script "$out/backup/v010121" 'copy /y Kabinet.exe ..\..\Kabinet.exe >nul'
cp "$fixtures/exit_with_code.exe" "$out/backup/v010121/Kabinet.exe"
release_script "$out/backup/WithOutAnswer"

cat > "$out/Updater/ReleaseInfo" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<ROOT>
  <Version>1</Version>
  <Level>000000</Level>
  <Channel>stable</Channel>
</ROOT>
XML
printf '<?xml version="1.0" encoding="utf-8"?>\n<configuration>\n  <appSettings>\n    <add key="UpdateFolder" value="backup" />\n  </appSettings>\n</configuration>\n' \
  > "$out/Updater/Updater.exe.cfg"
placeholder "$out/Updater/Updater.exe"

# Stand-in fonts, under the file names the suite expects (their titles in the comments).
cp "$fonts/LiberationSans-Regular.ttf"        "$out/fonts/ARIAL.TTF"    # Liberation Sans
cp "$fonts/LiberationSansNarrow-Regular.ttf"  "$out/fonts/ARIALN.TTF"   # Liberation Sans Narrow
cp "$fonts/LiberationMono-Regular.ttf"        "$out/fonts/COUR.TTF"     # Liberation Mono
cp "$fonts/LiberationSans-Italic.ttf"         "$out/fonts/MICROSS.TTF"  # Liberation Sans Italic
cp "$fonts/LiberationSans-BoldItalic.ttf"     "$out/fonts/TAHOMA.TTF"   # Liberation Sans Bold Italic
cp "$fonts/LiberationSerif-Regular.ttf"       "$out/fonts/TIMES.TTF"    # Liberation Serif
cp "$fonts/LiberationSerif-Italic.ttf"        "$out/fonts/verdana.TTF"  # Liberation Serif Italic

printf '[options]\r\nHardwareType=1\r\nFilterType=0\r\nChannel1Gain=1.0\r\nLanguageSetting=RUS\r\n' > "$out/Settings/holter.ini"
printf '[OD_Messages]\r\nNormo=Normosthenic\r\n[OD_Common_Proc]\r\nSbo=FAULT\r\n' > "$out/Settings/EngView.lng"

find "$out" -exec touch -h -d '2021-01-01 10:00:00 UTC' {} +
# The updater's files come read-only; the installer makes its copies writable.
chmod a-w "$out/Updater/ReleaseInfo" "$out/Updater/Updater.exe.cfg"
echo "$out"
