#!/usr/bin/env bash
# Song search on a large catalogue, as the tablet sees it: the latency of one
# CariJudulArtis call (first page: skip 0, 15 rows; second page: skip 15, 700 rows)
# from sending the call to having read its last row, over the tablet's account and
# loopback TCP. Prints median and p95 per case and the index each search uses.
#
#   bench/search_sql.sh DIR [--songs N] [--runs R] [--loads L]
#
# DIR is a private MariaDB started with scripts/dbserver (its DIR/.. is the build folder
# holding tools/demo-data/demo-data). With --songs N the reference databases are
# reloaded with N demo songs first, L times (default 1), and the generation and load
# times are reported. WARNING: that replaces the databases in DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: $0 DIR [--songs N] [--runs R] [--loads L]}
shift
songs=
runs=36
loads=1
while [ $# -gt 0 ]; do
  case "$1" in
  --songs) songs=$2; shift 2 ;;
  --runs) runs=$2; shift 2 ;;
  --loads) loads=$2; shift 2 ;;
  *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

server_env=$(bash "$root/scripts/dbserver" env "$dir") || exit 1
eval "$server_env"
admin=(mariadb --no-defaults --default-character-set=utf8mb4 --socket="$ROOMDECK_DB_SOCKET" -u "$ROOMDECK_DB_ADMIN"
       --batch --skip-column-names roomdeck_songs)
app=(mariadb --no-defaults --default-character-set=utf8mb4 --protocol=TCP -h 127.0.0.1 -P "$ROOMDECK_DB_PORT"
     -u roomdeck -pkaraoke-tablet --batch --skip-column-names roomdeck_songs)

# Median and p95 (nearest rank) of the numbers on stdin.
stats() {
  sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    p = int(0.95 * NR + 0.999999); if (p < 1) p = 1
    printf "median %8.2f ms   p95 %8.2f ms   (n=%d)", m / 1000, v[p] / 1000, NR }'
}

if [ -n "$songs" ]; then
  generator=$(cd "$dir/.." && pwd)/tools/demo-data/demo-data
  gen_times=$(mktemp)
  load_times=$(mktemp)
  for _ in $(seq 1 "$loads"); do
    start=$(date +%s%N)
    "$generator" --songs "$songs" >/dev/null
    echo $((($(date +%s%N) - start) / 1000)) >>"$gen_times"
    start=$(date +%s%N)
    bash "$root/scripts/load-reference-db" "$dir" --demo-songs "$songs"
    echo $((($(date +%s%N) - start) / 1000)) >>"$load_times"
  done
  echo "generate $songs songs:               $(stats <"$gen_times")"
  echo "create databases, generate and load: $(stats <"$load_times")"
  rm -f "$gen_times" "$load_times"
fi
echo "catalogue: $("${admin[@]}" -e 'SELECT COUNT(*) FROM lagu') songs"

# kind|category|mode|title pattern|artist pattern — as the tablet builds them
# (blank -> %, kind 2 for a plain word).
cases=(
  "2|0|0|S|"
  "2|0|0|CINTA|"
  "1|0|0|CINTA%DI|"
  "1|0|0|SURAT%KASIHKU|"
  "1|0|0|RINDU%SENJA%DI|"
  "2|0|0|LOVE|"
  "1|0|0|LOVE%ME|"
  "1|0|0|DON''T%STOP%ME|"
  "2|0|0||DEWI"
  "1|0|0||PADUAN%SUARA"
  "1|0|0||SEKAR%RIZKY%SURYANI"
  "2|3|0|爱|"
  "1|9|0|사랑%너|"
  "2|1|1|RINDU|"
  "1|0|0||"
  "1|0|2||"
  "1|0|3||"
  "1|10|3||"
  "2|0|3|CINTA|"
  "2|0|4|LOVE|"
)

echo
printf '%-38s %-6s %s\n' "case (kind,cat,mode,title,artist)" "page" "latency"
for c in "${cases[@]}"; do
  IFS='|' read -r kind cat mode title artist <<<"$c"
  for page in "0,15" "15,700"; do
    call="CALL CariJudulArtis($kind,$cat,0,$mode,'$title','$artist',$page);"
    {
      echo "SET SESSION sql_mode = CONCAT_WS(',', @@sql_mode, 'NO_BACKSLASH_ESCAPES');"
      echo "$call" # warm-up
      for _ in $(seq 1 "$runs"); do
        echo "SET @t0 = SYSDATE(6);"
        echo "$call"
        echo "SELECT '@@T', TIMESTAMPDIFF(MICROSECOND, @t0, SYSDATE(6));"
      done
    } | "${app[@]}" | awk -F'\t' '$1 == "@@T" { print $2 }' >/tmp/search_sql_times.$$
    rows=$("${app[@]}" -e "SET SESSION sql_mode = CONCAT_WS(',', @@sql_mode, 'NO_BACKSLASH_ESCAPES'); $call" | wc -l)
    printf '%-38s %-6s %s  rows %d\n' "$kind,$cat,$mode,'$title','$artist'" "$page" \
      "$(stats </tmp/search_sql_times.$$)" "$rows"
  done
done
rm -f /tmp/search_sql_times.$$

echo
echo "plans (EXPLAIN of the statement each call runs: type, key, rows, extra)"
for c in "${cases[@]}"; do
  IFS='|' read -r kind cat mode title artist <<<"$c"
  by_title=$([ -n "$title" ] && echo TRUE || echo FALSE)
  by_artist=$([ -n "$artist" ] && echo TRUE || echo FALSE)
  params=()
  [ -n "$title" ] && params+=("@pt")
  [ -n "$artist" ] && params+=("@pa")
  using=""
  [ ${#params[@]} -gt 0 ] && using="USING $(IFS=,; echo "${params[*]}")"
  plan=$("${admin[@]}" -e "SET SESSION sql_mode = CONCAT_WS(',', @@sql_mode, 'NO_BACKSLASH_ESCAPES');
    SET @since = (SELECT MAX(tglmasuk) - INTERVAL 90 DAY FROM lagu);
    SET @pt = search_like_pattern($kind, '$title'); SET @pa = search_like_pattern($kind, '$artist');
    SET @s = search_statement($mode, $cat, 0, $by_title, $by_artist, @since, 15, 700);
    PREPARE e FROM CONCAT('EXPLAIN ', @s); EXECUTE e $using;" | awk -F'\t' '{ print $4, $6, "rows", $9, "|", $10 }')
  printf '%-38s %s\n' "$kind,$cat,$mode,'$title','$artist'" "$plan"
done
