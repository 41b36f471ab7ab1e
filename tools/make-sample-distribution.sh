#!/usr/bin/env bash
# Lays out a small sample distribution folder around a built Install.exe, from files of our own:
#   tools/make-sample-distribution.sh <Install.exe> <folder>
# The database, engine and library files are small placeholders (the installer copies them by name and
# never reads them); the seven fonts are free stand-ins from fonts-liberation under the suite's file names;
# the driver installer and the release scripts are harmless programs and scripts that only leave a trace.
set -euo pipefail
install_exe=$1
out=$2
fonts=/usr/share/fonts/truetype/liberation

rm -rf "$out"
mkdir -p "$out"/{DTAfb,Firebird/intl,Firebird/udf,UDF,FTDIDriverInstall,Updater,fonts,Settings}
cp "$install_exe" "$out/Install.exe"

placeholder() { printf 'sample %s for the installer test distribution\n' "$(basename "$1")" > "$1"; }

placeholder "$out/DTAfb/NV3.FDB"
for f in aliases.conf firebird.conf fbclient.Dll ib_util.Dll icudt30.Dll icuin30.Dll icuuc30.Dll \
         msvcp80.Dll msvcr80.Dll msvcp71.Dll msvcr71.Dll firebird.msg gbak.exe gds32.dll; do
  placeholder "$out/Firebird/$f"
done
for f in fbintl.conf fbintl.dll; do placeholder "$out/Firebird/intl/$f"; done
for f in fbudf.dll ib_udf.dll fbudf.sql ib_udf.sql ib_udf2.sql; do placeholder "$out/Firebird/udf/$f"; done
for f in Arvel.Dll Bostra.Dll Cindel.Dll Dravon.Dll; do placeholder "$out/UDF/$f"; done

# The driver installer: the fixture program that ends at once with exit code 0 (built beside Install.exe).
cp "$(dirname "$install_exe")/fixtures/exit_with_code.exe" "$out/FTDIDriverInstall/FTDIDriverInstall.exe"

# Release folders: a letter followed by the release date as DDMMYY; each has its install script.
for release in v311220 v010121 v150620; do
  mkdir -p "$out/backup/$release"
  printf '@echo off\r\necho %s> "%%~dp0installed.txt"\r\nexit /b 0\r\n' "$release" > "$out/backup/$release/Install.cmd"
done
mkdir -p "$out/backup/WithOutAnswer"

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

# Stand-in fonts, under the file names the suite expects.
cp "$fonts/LiberationSans-Regular.ttf"        "$out/fonts/ARIAL.TTF"
cp "$fonts/LiberationSansNarrow-Regular.ttf"  "$out/fonts/ARIALN.TTF" 2>/dev/null || cp "$fonts/LiberationSans-Bold.ttf" "$out/fonts/ARIALN.TTF"
cp "$fonts/LiberationMono-Regular.ttf"        "$out/fonts/COUR.TTF"
cp "$fonts/LiberationSans-Italic.ttf"         "$out/fonts/MICROSS.TTF"
cp "$fonts/LiberationSans-BoldItalic.ttf"     "$out/fonts/TAHOMA.TTF"
cp "$fonts/LiberationSerif-Regular.ttf"       "$out/fonts/TIMES.TTF"
cp "$fonts/LiberationSerif-Italic.ttf"        "$out/fonts/verdana.TTF"

printf '[options]\r\nHardwareType=1\r\nFilterType=0\r\nChannel1Gain=1.0\r\nLanguageSetting=RUS\r\n' > "$out/Settings/holter.ini"
printf '[OD_Messages]\r\nNormo=Normosthenic\r\n[OD_Common_Proc]\r\nSbo=FAULT\r\n' > "$out/Settings/EngView.lng"
echo "$out"
