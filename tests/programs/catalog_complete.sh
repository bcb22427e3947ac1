#!/bin/sh
# Every message the calculator's code looks up (the literals of Tr and
# TrFormat) has a Japanese text in po/ja.po, so that no refusal a user meets
# under ja_JP comes out in English by an oversight.
# usage: catalog_complete.sh SOURCE_DIR
set -eu
root=$1
command -v xgettext >/dev/null && command -v msgmerge >/dev/null || {
    echo "xgettext or msgmerge missing (Debian: gettext)"
    exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
xgettext --from-code=UTF-8 -k -kTr -kTrFormat --no-wrap -o "$work/code.pot" \
    calc/*.cpp pages/*.cpp japanese/*.cpp termcal/*.cpp almanac/*.cpp business/*.cpp \
    formats/*.cpp
msgmerge --quiet --no-wrap --no-fuzzy-matching -o "$work/merged.po" po/ja.po "$work/code.pot"
missing=$(msgattrib --untranslated --no-obsolete --no-wrap "$work/merged.po" |
    sed -n 's/^msgid "\(..*\)"$/\1/p')
if [ -n "$missing" ]; then
    echo "messages without a Japanese text in po/ja.po:"
    echo "$missing"
    exit 1
fi
