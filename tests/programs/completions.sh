#!/usr/bin/env bash
# completions.sh SHELL COMPLETIONS_DIR PROGRAM
#
# Runs the shell's completion of vesk310-calc from COMPLETIONS_DIR on a table
# of command lines and compares the candidates; then checks that every page
# and option that PROGRAM's --help names is completed. Exit 77 (skipped) when
# the shell is not installed.
set -euo pipefail
shell=$1 dir=$2 program=$3
here=$(cd "$(dirname "$0")" && pwd)

command -v "$shell" >/dev/null || { echo "$shell is not installed"; exit 77; }

pages="add after age agetable calendar day days due era fiscal grade holidays koyomi kyureki
  monthend nth rokuyo sekki span uptime weekday workday workdays yaku zassetsu"
dates="today tomorrow yesterday"
long="--adjust --closed --color --colour --count --csv --decimal-separator --fiscal-start --format
  --format-locale --from --help --ics --inclusive --json --koyomi --monday --only --reach --rokuyo --sex
  --three --threads --to --version --week-numbers --weekend --year-end"
# The long options that every page takes.
general="--color --colour --decimal-separator --help --json --version"
# Each row: the command line, the cursor at its end | the candidates.
rows=(
  # the page
  "vesk310-calc |$pages"
  "vesk310-calc we|weekday"
  "vesk310-calc --threads 4 |$pages"
  "vesk310-calc -m --color |$pages"
  "vesk310-calc -3 -- |$pages"
  "vesk310-calc --batch |"
  # options before the page, long ones after it
  "vesk310-calc -|-3 -h -m -w --batch $long"
  "vesk310-calc --co|--color --colour --count"
  "vesk310-calc weekday -|$general"
  "vesk310-calc era --|$general --format --format-locale"
  "vesk310-calc due today --a|--adjust"
  "vesk310-calc due today end/1/end --c|--closed --color --colour --count --csv"
  "vesk310-calc holidays 2025 --|$general --csv --ics"
  "vesk310-calc --adjust |next prev"
  "vesk310-calc --format-locale |C ja_JP"
  "vesk310-calc day today --format-locale j|ja_JP"
  "vesk310-calc yaku today --sex |f m 男 女"
  "vesk310-calc yaku today |"
  "vesk310-calc agetable --from 1960 |"
  "vesk310-calc nth 2024-01 3 |"
  "vesk310-calc rokuyo |$dates"
  "vesk310-calc rokuyo today --only |仏滅 先勝 先負 友引 大安 赤口"
  "vesk310-calc --fiscal-start 10 fiscal |$dates"
  "vesk310-calc grade today |$dates"
  "vesk310-calc due today |"
  "vesk310-calc calendar 2024 --w|--week-numbers"
  "vesk310-calc workdays 2024-01-01 --w|--weekend"
  "vesk310-calc days --|$general --inclusive"
  # option values
  "vesk310-calc --color=|always auto force if-tty never no none tty yes"
  "vesk310-calc --colour=n|never no none"
  "vesk310-calc --weekend sat,s|sun"
  "vesk310-calc --closed |closed.txt"
  "vesk310-calc --decimal-separator , span 2024-01-01 |$dates"
  # fields after the page: numbers are fields, "--" ends the options
  "vesk310-calc weekday |$dates"
  "vesk310-calc calendar t|today tomorrow"
  "vesk310-calc koyomi |$dates"
  "vesk310-calc sekki |"
  "vesk310-calc calendar 2024 --k|--koyomi"
  "vesk310-calc calendar 2024 --r|--rokuyo"
  "vesk310-calc calendar 2024 2 t|"
  "vesk310-calc weekday -400 |"
  "vesk310-calc span 2024-01-01 |$dates"
  "vesk310-calc weekday -- |$dates"
  "vesk310-calc weekday -- --|"
  "vesk310-calc uptime |"
  # only what the page's field takes: a year, a period, a number are typed
  "vesk310-calc holidays |"
  "vesk310-calc holidays 2024-01-01 |$dates"
  "vesk310-calc add today |"
  "vesk310-calc workday today |"
  "vesk310-calc era today t|"
  "vesk310-calc weekday 2024 |"
)

# Prints, for each command line given, "== LINE" and then its candidates one
# a line, as the shell offers them.
complete_bash() {
  local framework
  framework=$(pkg-config --variable=datadir bash-completion)/bash-completion/bash_completion
  [ -f "$framework" ] || { echo "no bash-completion framework at $framework" >&2; return 1; }
  bash --norc --noprofile -c '
    source "$1"; source "$2"; shift 2
    for line; do
      # Split the line as bash does: at blanks, and "=" a word of its own.
      read -ra COMP_WORDS <<<"${line//=/ = }"
      [[ $line == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
      COMPREPLY=()
      _vesk310_calc vesk310-calc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      echo "== $line"
      ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}"
    done' bash "$framework" "$dir/vesk310-calc.bash" "$@"
}

complete_fish() {
  fish --no-config -c '
    source $argv[1]
    for line in $argv[2..]
      echo "== $line"
      complete -C $line | string replace -r "\t.*" ""
    end
    true' "$dir/vesk310-calc.fish" "$@"
}

complete_zsh() {
  zsh -f "$here/complete.zsh" "$dir" "$@"
}

# One candidate a line, in the form the three shells share: a value without
# its "--option=" or the list items before it (fish and bash repeat them), an
# option without the "=" that bash offers it with; "--" left out, sorted.
normalize() {
  sed -e 's/=$//' -e 's/^--[a-z-]*=//' -e 's/.*,//' | grep -vx -- '--' | sort -u || true
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/closed.txt"
lines=()
for row in "${rows[@]}"; do lines+=("${row%%|*}"); done
# The help's pages: the first word of the lines under "Pages:". Its options:
# every word that starts with "--" or a short option before a comma.
help=$("$program" --help)
help_pages=$(awk '/^Pages:/ { on = 1; next } on && !/^  / { on = 0 } on && /^  [a-z]/ { print $1 }' <<<"$help")
help_options=$(grep -oE -- '(^| )(--[a-z][a-z-]*|-[a-z0-9],)' <<<"$help" | sed 's/^ //; s/,$//' | sort -u)
[ -n "$help_pages" ] || { echo "--help names no pages" >&2; exit 1; }
# The options of some pages, as the help's lines "--OPTION [VALUE]  PAGE, PAGE: ...";
# an option too long for its column stands alone, its pages on the next line.
help_page_options=$(awk '/^Options of some pages:/ { on = 1; next } on && !/^ / { on = 0 }
  on && /^ *(-[a-z0-9], )?--[a-z-]+( [A-Z]+)?$/ { head = $0; next }
  on && head != "" { $0 = head "  " $0; head = "" }
  on && match($0, /--[a-z-]+/) { option = substr($0, RSTART, RLENGTH); rest = $0
    sub(/^ *(-[a-z0-9], )?--[a-z-]+( [A-Z]+)? +/, "", rest); sub(/:.*/, "", rest)
    gsub(/,/, "", rest); print option, rest }' <<<"$help")
[ -n "$help_page_options" ] || { echo "--help names no options of some pages" >&2; exit 1; }
# After a page: the options every page takes and the page's own, as the help says.
for page in $help_pages; do
  own=$(awk -v page="$page" '{ for (i = 2; i <= NF; i++) if ($i == page) print $1 }' <<<"$help_page_options")
  rows+=("vesk310-calc $page --|$general $own")
done
lines=()
for row in "${rows[@]}"; do lines+=("${row%%|*}"); done

output=$(cd "$scratch" && "complete_$shell" "${lines[@]}")
# The candidates of line $1, normalized.
candidates() {
  awk -v want="== $1" '$0 == want { on = 1; next } /^== / { on = 0 } on' <<<"$output" | normalize
}

failures=0
for row in "${rows[@]}"; do
  line=${row%%|*}
  expected=$(tr -s ' \n' '\n' <<<"${row#*|}" | sed '/^$/d' | sort -u)
  got=$(candidates "$line")
  if [ "$got" != "$expected" ]; then
    echo "FAIL '$line': expected [${expected//$'\n'/ }], got [${got//$'\n'/ }]"
    failures=$((failures + 1))
  fi
done
for word in $help_pages; do
  grep -qx -- "$word" <<<"$(candidates 'vesk310-calc ')" || { echo "FAIL: page '$word' of --help not completed"; failures=$((failures + 1)); }
done
for word in $help_options; do
  grep -qx -- "$word" <<<"$(candidates 'vesk310-calc -')" || { echo "FAIL: option '$word' of --help not completed"; failures=$((failures + 1)); }
done
((failures == 0)) || exit 1
echo "$shell: ${#rows[@]} command lines and the help's $(wc -w <<<"$help_pages") pages and $(wc -w <<<"$help_options") options"
