#!/usr/bin/env bash
# Refreshes the program's translation sources (src/app/translations/*.ts) from
# the code with Qt's lupdate. Every translation already in a file is kept; a
# text the code no longer has stays in the file, marked vanished. New texts
# come in unfinished and empty: no translation is guessed from a similar text.
# The build turns the .ts files into .qm files (zarn_translations).
#
# Texts are found where the code marks them: tr() of a class with Q_OBJECT,
# xqLanguist::tr(), QT_TRANSLATE_NOOP("xqLanguist", ...) for tables of texts.
#
# With .ts paths as arguments it refreshes those files instead (the
# translation test refreshes copies to see that nothing is missing).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-lupdate}
files=("$@")
for i in "${!files[@]}"; do
    files[i]=$(realpath -m -- "${files[i]}")
done
cd "$top"
if [ ${#files[@]} -eq 0 ]; then
    files=(src/app/translations/translate_en_US.ts src/app/translations/translate_zh_TW.ts)
fi
"$lupdate" -locations none -extensions cpp,h \
    -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number \
    src -ts "${files[@]}"
