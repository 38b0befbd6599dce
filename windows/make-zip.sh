#!/bin/sh
# Lays out Shark Tank for Windows in DIST/sharktank (the program, its pictures, sounds and font)
# and zips it as DIST/sharktank-windows.zip. The program must need no DLL beyond those Windows
# ships: a DLL of the compiler's or of SFML's would be missing on a player's machine.
# Usage: make-zip.sh SOURCE PROGRAM DIST
set -e
source=$1 program=$2 dist=$3

windows_dlls="advapi32.dll gdi32.dll kernel32.dll msvcrt.dll opengl32.dll user32.dll winmm.dll shell32.dll ole32.dll
imm32.dll dinput8.dll ws2_32.dll comdlg32.dll oleaut32.dll setupapi.dll hid.dll dbghelp.dll"
missing=""
for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    case " $(echo $windows_dlls) " in
        *" $dll "*) ;;
        *) missing="$missing $dll" ;;
    esac
done
if [ -n "$missing" ]; then
    echo "$program needs DLLs that Windows does not ship:$missing"
    exit 1
fi

rm -rf "$dist"
mkdir -p "$dist/sharktank/sprites-simple" "$dist/sharktank/sounds"
cp "$program" "$dist/sharktank/"
cp "$source"/sprites-simple/*.txt "$dist/sharktank/sprites-simple/"
cp "$source"/sounds/*.wav "$dist/sharktank/sounds/"
cp "$source/mv-font.ttf" "$source/mv-font-LICENSE.txt" "$source/LICENSE" "$dist/sharktank/"
(cd "$dist" && zip -qr sharktank-windows.zip sharktank)
echo "$dist/sharktank-windows.zip"
