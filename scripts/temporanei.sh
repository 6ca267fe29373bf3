# Sourced by the test scripts: the suite runs with TMPDIR in a fresh folder of
# the build tree, which it must leave empty (the system's temporary folder is
# shared with other programs, so it cannot be compared before and after).

# CartellaTemporaneaVuota <folder>: the folder made, or emptied. Qt's runtime
# folder, which it would make there when the session names none, goes beside it.
CartellaTemporaneaVuota() {
  rm -rf "$1" "$1-runtime"
  mkdir -p "$1"
  mkdir -m 700 "$1-runtime"
  XDG_RUNTIME_DIR=$(cd "$1-runtime" && pwd)
  export XDG_RUNTIME_DIR
}

# ControllaTemporanei <folder>: fails naming what was left in it.
ControllaTemporanei() {
  local lasciati
  lasciati=$(cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort)
  if [ -n "$lasciati" ]; then
    echo "I test hanno lasciato nella cartella temporanea ($1) file che dovevano eliminare:" >&2
    echo "$lasciati" | sed 's/^/  /' >&2
    return 1
  fi
}
