#!/usr/bin/env bash
# erp-client's --help, --version and mistaken command lines, answered on the console in the
# language of the locale, with no display and no Qt platform at hand.
# Arguments: the erp-client executable, the project's version.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
client=$1 version=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# locale variables | arguments | status | stream | extended regex the stream must match
cases=(
  "LANG=C|--version|0|out|^erp-client ${version//./\\.}, build [0-9]{4}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$"
  "LANG=ru_RU.UTF-8|-V|0|out|^erp-client ${version//./\\.}, сборка [0-9]{4}-"
  "LANG=C LC_ALL=ru_RU.UTF-8|--version|0|out|сборка"
  "LANG=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8|--version|0|out|, build "
  "LANG=C|--help|0|out|^Usage: erp-client \[--config FILE\] \[SERVER DATABASE\]"
  "LANG=ru_RU.UTF-8|-h|0|out|^Использование: erp-client \[--config ФАЙЛ\] \[СЕРВЕР БАЗА\]"
  "LANG=C|--bogus|2|err|unknown option '--bogus'.*erp-client --help"
  "LANG=ru_RU.UTF-8|-x srv db|2|err|неизвестный параметр «-x».*erp-client --help"
  "LANG=C|srv db --config|2|err|--config needs the path"
  "LANG=ru_RU.UTF-8|--config=|2|err|после --config укажите путь"
  "LANG=C|srv db extra|2|err|unexpected argument 'extra'"
)
for c in "${cases[@]}"; do
  IFS='|' read -r locale args want stream pattern <<<"$c"
  # shellcheck disable=SC2086 # the locale and the arguments are word lists
  run env -i PATH="$PATH" HOME="$home" $locale "$client" $args
  [ "$stream" = out ] && text=$out || text=$err
  expect "[$locale] erp-client $args exits with $want" [ "$status" -eq "$want" ]
  expect "[$locale] erp-client $args prints /$pattern/" grep -Eq -e "$pattern" <<<"$text"
done

# Answering on the console writes no settings file.
expect "no settings written by --help or --version" [ ! -e "$home/.config/erp-client" ]
finish
