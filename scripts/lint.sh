#!/usr/bin/env bash
# The linters `make test` runs: ESLint (typescript-eslint strict type-checked
# rules and react-hooks) on the interface, clang-format's check on the native
# code. A finding fails the run.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
npx eslint --max-warnings 0 src || status=1
mapfile -t native < <(git ls-files 'app/*.[ch]pp' 'shell/*.[ch]pp' 'shell/*.h' 'typeset/*.[ch]pp' \
  'typeset/*.c' 'typeset/*.h' | grep -v '/testdata/')
# Files added but not yet committed are checked too.
mapfile -t added < <(git ls-files --others --exclude-standard 'app/*.[ch]pp' 'shell/*.[ch]pp' \
  'typeset/*.[ch]pp' 'typeset/*.c' 'typeset/*.h' | grep -v '/testdata/')
files=()
for f in "${native[@]}" "${added[@]}"; do [[ -f $f ]] && files+=("$f"); done
if ((${#files[@]})); then
  clang-format --dry-run --Werror "${files[@]}" || status=1
fi
exit $status
