#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata passes appstreamcli's pedantic validation with nothing to remark but the
# capitals of the application id, which is the project's own (io.github.quillory.Quillory) and
# names its settings and desktop entry; an AppStream older than 1.0 does not know <developer> yet.
# The screenshot it names is in the tree.
#   metainfo_test.sh METAINFO SCREENSHOT
set -eu
# appstreamcli's remarks and version, as this script reads them, are its English ones.
export LC_ALL=C.UTF-8 LANGUAGE=
metainfo=$1
screenshot=$2
if ! command -v appstreamcli >/dev/null 2>&1; then
  echo "SKIPPED: appstreamcli is not installed"
  exit 0
fi
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

status=0
report=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "appstreamcli validate --pedantic: $status
$report"
remarks=$(printf '%s\n' "$report" | grep -E '^[EWIP]: ' |
  grep -v ': cid-contains-uppercase-letter io\.github\.quillory\.Quillory$' || true)
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
case "$version" in
  0.*) remarks=$(printf '%s\n' "$remarks" | grep -v ': unknown-tag developer$' || true) ;;
esac
[ -z "$remarks" ] || fail "appstreamcli validate --pedantic remarks:
$remarks"

# What the 1.x metadata must hold, in English and German.
for wanted in '<url type="homepage">https://github.com/quillory/quillory</url>' \
  '<developer id="io.github.quillory">' '<p xml:lang="de">' '<screenshot type="default">'; do
  grep -qF "$wanted" "$metainfo" || fail "the metainfo lacks $wanted"
done
grep -q '<developer_name>' "$metainfo" && fail "the metainfo still has <developer_name>"
url=$(sed -n 's|.*<image type="source"[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
case "$url" in
  https://raw.githubusercontent.com/quillory/quillory/main/data/screenshot.png) ;;
  *) fail "the screenshot is not the tree's data/screenshot.png: $url" ;;
esac
[ "$(head -c 8 "$screenshot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "$screenshot is not a PNG file"
# The size the metadata gives is the image's own, from its header.
size=$(od -An -tu1 -j16 -N8 "$screenshot" |
  awk '{ printf "%d %d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
grep -q "<image type=\"source\" width=\"${size% *}\" height=\"${size#* }\">" "$metainfo" ||
  fail "the screenshot is $size, not the size the metainfo gives"
echo "metainfo: ok"
