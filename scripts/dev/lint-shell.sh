#!/usr/bin/env bash
# Lints every shell file of the repository with shellcheck at its default severity (style and
# up), following what each sources; any finding fails. The files: the scripts in .ci/ and
# scripts/, ./run and ./check, found by their bash shebang or their .sh name, so a new script is
# linted without being listed anywhere. The suite runs this (shell_scripts_lint_clean).
#
#   scripts/dev/lint-shell.sh
set -euo pipefail
# shellcheck source=scripts/lib/common.sh
source "$(dirname "$0")/../lib/common.sh"
command -v shellcheck >/dev/null || { echo "lint-shell: shellcheck is not installed" >&2; exit 1; }

files=()
while IFS= read -r -d '' file; do
    case "$file" in
    *.sh) files+=("$file") ;;
    *) if head -n 1 "$file" | grep -q '^#!.*\bbash\b'; then files+=("$file"); fi ;;
    esac
done < <(find .ci scripts run check -type f -print0 | LC_ALL=C sort -z)
[ ${#files[@]} -gt 0 ] || { echo "lint-shell: no shell files found" >&2; exit 1; }

# -x with the top folder as source path: the `source scripts/lib/...` directives resolve.
shellcheck -x --source-path=. "${files[@]}"
echo "lint-shell: ${#files[@]} files, no finding"
