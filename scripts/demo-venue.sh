# The pieces of a local demo venue, sourced by scripts/demo and bench/idle_cost: a
# private MariaDB with demo data, one reference player per demo room, a run folder and
# a virtual display. Every process started here is left in a variable for the caller,
# who stops it by that PID.
#
#   venue_root   the source tree (set by the caller)
#   venue_build  the build folder (set by the caller)

# Starts (or finds) the private server in DIR and exports its env; venue_client is the
# admin client over its socket.
venue_db_start() {
  local dir=$1 server_env
  server_env=$(bash "$venue_root/scripts/dbserver" start "$dir") || return 1
  eval "$server_env"
  venue_client=(mariadb --no-defaults --default-character-set=utf8mb4 --socket="$ROOMDECK_DB_SOCKET"
    -u "$ROOMDECK_DB_ADMIN" --batch --skip-column-names)
}

venue_has_demo() {
  "${venue_client[@]}" -e "SELECT 1 FROM roomdeck_songs.lagu LIMIT 1" 2>/dev/null | grep -q 1
}

# Replaces the databases of the server in DIR with the demo venue of SONGS songs.
venue_load_demo() {
  local dir=$1 songs=$2
  DEMO_DATA="$venue_build/tools/demo-data/demo-data" bash "$venue_root/scripts/load-reference-db" "$dir" \
    --demo-songs "$songs"
}

# One line per demo room: pairing code, room name, player port (tab-separated).
venue_rooms() {
  "${venue_client[@]}" -e "SELECT r.kode, s.namaroom, r.port FROM authentification.remote r
    JOIN roomdeck_songs.room s ON s.id = r.idroom ORDER BY r.port"
}

# Starts the reference player of ROOM on PORT, playing the room's playlist from the
# songs database; its log goes to LOG. The PID is left in venue_pid.
venue_start_player() {
  local port=$1 room=$2 log=$3
  "$venue_build/tools/player-sim/player-sim" --port "$port" --db-host 127.0.0.1 --db-port "$ROOMDECK_DB_PORT" \
    --db-user roomdeck --db-password karaoke-tablet --db-name roomdeck_songs --room "$room" >"$log" 2>&1 &
  venue_pid=$!
}

# The settings of a run folder that points at the private server.
venue_write_settings() {
  local run=$1 monitor=${2:-0}
  mkdir -p "$run/log"
  cat >"$run/setting.ini" <<INI
[PlayerKaraoke]
ServerLaguHost=127.0.0.1:$ROOMDECK_DB_PORT
DatabaseLagu=roomdeck_songs
MonitorPerintah=$monitor
[Transaksi]
ServerTransaksi=127.0.0.1:$ROOMDECK_DB_PORT
DatabaseTransaksi=roomdeck_transaksi
INI
}

# Starts Xvfb with SCREEN (e.g. 1280x1024x24) on a display number it finds free itself,
# and exports DISPLAY. The PID is left in venue_xvfb_pid.
venue_start_xvfb() {
  local screen=$1 numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  venue_xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.1
  done
  if ! [ -s "$numfile" ]; then
    rm -f "$numfile"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$(tr -d '[:space:]' <"$numfile")
  rm -f "$numfile"
}
