#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry offers Quillory for a text file without making it the default: in a fresh root
# with a text editor beside it, xdg-mime and xdg-open pick the editor; with Quillory alone there is
# no default; once the user chooses Quillory for text files, xdg-open starts it on the file.
#   open_with_test.sh DESKTOP_ENTRY
set -eu

for tool in xdg-mime xdg-open update-desktop-database; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed"
    exit 0
  fi
done

entry=$1
id=$(basename "$entry")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A root of its own: no user or system choice of a default, and the programs stand-ins that note
# what they were started on.
mkdir -p "$root/home" "$root/config" "$root/share/applications" "$root/bin"
for program in quillory editor; do
  printf '#!/bin/sh\necho "$*" >"%s/%s.started"\n' "$root" "$program" >"$root/bin/$program"
  chmod +x "$root/bin/$program"
done
cp "$entry" "$root/share/applications/$id"
printf 'hello\n' >"$root/book.txt"

in_root() {
  env -i PATH="$root/bin:/usr/bin:/bin" HOME="$root/home" XDG_CONFIG_HOME="$root/config" \
    XDG_CONFIG_DIRS="$root/config" XDG_DATA_HOME="$root/home" XDG_DATA_DIRS="$root/share" \
    DISPLAY=:quillory-test "$@"
}
refresh() {
  update-desktop-database "$root/share/applications"
}

# Quillory alone: nothing is the default for a text file.
refresh
default=$(in_root xdg-mime query default text/plain)
[ -z "$default" ] || fail "with Quillory alone the default for text/plain is $default"

# An editor beside it, whose desktop id sorts after Quillory's: the editor is the default, and
# xdg-open starts it.
printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %%U\nMimeType=text/plain;\n' \
  >"$root/share/applications/org.example.zeditor.desktop"
refresh
default=$(in_root xdg-mime query default text/plain)
[ "$default" = org.example.zeditor.desktop ] || fail "the default for text/plain is $default"
in_root xdg-open "$root/book.txt"
[ -f "$root/editor.started" ] || fail "xdg-open book.txt did not start the editor"
[ ! -f "$root/quillory.started" ] || fail "xdg-open book.txt started Quillory"

# The user's own choice, as Open With's "always use" writes it: then Quillory opens the book.
in_root xdg-mime default "$id" text/plain
default=$(in_root xdg-mime query default text/plain)
[ "$default" = "$id" ] || fail "after the user chose Quillory the default is $default"
in_root xdg-open "$root/book.txt"
[ "$(cat "$root/quillory.started" 2>/dev/null)" = "$root/book.txt" ] ||
  fail "xdg-open book.txt did not start Quillory on the book"
echo "open with: ok"
