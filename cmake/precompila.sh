#!/usr/bin/env bash
# Compiler launcher of the precompiled-header targets (clang only).
#
#   precompila.sh <source root> [<launcher> ...] <compiler> <arguments CMake gives it>
#
# Turns the object compile CMake writes for cmake/intestazioni_precompilate.cpp
# into the making of a precompiled header with the same flags, whose bytes are
# the same in every clone of the tree: clang records the folder it runs in, the
# folder of its output, the include folders and the path of the main file. So
# it runs in /, writes into /tmp, leaves out the include folders of the tree
# (the header holds only installed headers), and compiles the last of the
# listed headers, found in the installed include folders, as the main file,
# with the others as -include: a header under "#ifdef M" only where the target
# defines M (one level of #ifdef, nothing else). The compiler cache can then
# keep the header, and every file that loads it hits the cache in any clone,
# since it hashes the header's bytes. (An empty main file, /dev/null, would do
# for the compiler, but the cache then falls back to running the preprocessor
# for every file that loads the header.)
set -euo pipefail
radice=$1
shift

argomenti=()
cartelle=()
uscita=
sorgente=
dipendenze=
while (($#)); do
  a=$1
  shift
  case $a in
    -o) uscita=$1; shift ;;
    -MF) dipendenze=$1; shift ;;
    -c) sorgente=$1; shift ;;
    -I"$radice"*) ;;
    -I)
      [[ $1 == "$radice"* ]] || { argomenti+=(-I "$1"); cartelle+=("$1"); }
      shift ;;
    -I*) argomenti+=("$a"); cartelle+=("${a#-I}") ;;
    -isystem)
      argomenti+=(-isystem "$1"); cartelle+=("$1")
      shift ;;
    *) argomenti+=("$a") ;;
  esac
done
[[ -n $uscita && -n $sorgente ]] || { echo "precompila.sh: -o and -c are needed" >&2; exit 2; }

definito() {
  local x
  for x in "${argomenti[@]}"; do
    [[ $x == "-D$1" || $x == "-D$1="* ]] && return 0
  done
  return 1
}
inclusi=()
attivo=1
while IFS= read -r riga || [[ -n $riga ]]; do
  case $riga in
    '#ifdef '*)
      m=${riga#'#ifdef '}
      m=${m%%[ /]*}
      if definito "$m"; then attivo=1; else attivo=0; fi ;;
    '#endif'*) attivo=1 ;;
    '#include <'*)
      if ((attivo)); then
        h=${riga#'#include <'}
        inclusi+=(-include "${h%%>*}")
      fi ;;
  esac
done < "$sorgente"

# The last header becomes the main file where it is found.
principale=/dev/null
n=${#inclusi[@]}
if ((n >= 2)); then
  for d in "${cartelle[@]}" /usr/local/include /usr/include; do
    if [[ -f $d/${inclusi[n - 1]} ]]; then
      principale=$d/${inclusi[n - 1]}
      unset "inclusi[n - 1]" "inclusi[n - 2]"
      break
    fi
  done
fi

qui=$PWD
assoluto() { [[ $1 == /* ]] && printf '%s\n' "$1" || printf '%s/%s\n' "$qui" "$1"; }
uscita=$(assoluto "$uscita")
sorgente=$(assoluto "$sorgente")
temporaneo=$(mktemp /tmp/brx-intestazioni-XXXXXXXX)
trap 'rm -f "$temporaneo" "$temporaneo.d"' EXIT
extra=()
if [[ -n $dipendenze ]]; then
  dipendenze=$(assoluto "$dipendenze")
  extra=(-MF "${temporaneo#/}.d")
fi

cd /
"${argomenti[@]}" "${extra[@]}" -Xclang -fno-pch-timestamp -fpch-instantiate-templates \
  -x c++-header "${inclusi[@]}" "$principale" -o "${temporaneo#/}"
mkdir -p "$(dirname "$uscita")"
mv -f "$temporaneo" "$uscita"
if [[ -n $dipendenze ]]; then
  # The list of headers is read here, not by the compiler: editing it must
  # make the header again.
  sed "1s|^\([^:]*\):|\1: $sorgente|" "$temporaneo.d" > "$dipendenze"
fi
