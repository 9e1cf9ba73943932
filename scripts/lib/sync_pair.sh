# Two Syncthing instances on 127.0.0.1, a head office ("office", folder send-only) and a shop
# ("shop", folder receive-only), each with its own home, for scripts/test-sync and the
# bench. Nothing leaves the loopback: no relays, no discovery, no NAT or STUN, no usage or
# crash reports, no upgrade checks. Source it, then: pair_start WORK_DIR; ...; pair_stop.
#
#   pair_api office|shop METHOD PATH      the REST API's answer (JSON)
#   $office_folder $shop_folder           the two copies of the programme folder

sync_folder_id=programme

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# pair_configure HOME SELF_NAME SELF_ID OTHER_NAME OTHER_ID OTHER_PORT LISTEN_PORT GUI_PORT FOLDER TYPE
pair_configure() {
  python3 - "$@" <<'PY'
import sys, xml.etree.ElementTree as ET
home, self_name, self_id, other_name, other_id, other_port, listen_port, gui_port, folder, kind = sys.argv[1:]
path = home + "/config.xml"
tree = ET.parse(path)
root = tree.getroot()

def put(parent, tag, text):
    element = parent.find(tag)
    if element is None:
        element = ET.SubElement(parent, tag)
    element.text = text

gui = root.find("gui")
gui.set("enabled", "true")
gui.set("tls", "false")
put(gui, "address", "127.0.0.1:" + gui_port)
put(gui, "apikey", "tovaro-test-key")
options = root.find("options")
for tag in options.findall("listenAddress"):
    options.remove(tag)
put(options, "listenAddress", "tcp://127.0.0.1:" + listen_port)
for tag, text in [("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                  ("relaysEnabled", "false"), ("natEnabled", "false"), ("urAccepted", "-1"),
                  ("urSeen", "3"), ("crashReportingEnabled", "false"), ("autoUpgradeIntervalH", "0"),
                  ("startBrowser", "false"), ("stunKeepaliveStartS", "0"), ("stunKeepaliveMinS", "0"),
                  ("announceLANAddresses", "false")]:
    put(options, tag, text)
for tag in options.findall("globalAnnounceServer") + options.findall("stunServer"):
    options.remove(tag)
for device in root.findall("device"):
    root.remove(device)
for name, device_id, address in [(self_name, self_id, "dynamic"),
                                  (other_name, other_id, "tcp://127.0.0.1:" + other_port)]:
    device = ET.SubElement(root, "device", id=device_id, name=name, compression="metadata",
                           introducer="false", skipIntroductionRemovals="false", introducedBy="")
    ET.SubElement(device, "address").text = address
    ET.SubElement(device, "paused").text = "false"
    ET.SubElement(device, "autoAcceptFolders").text = "false"
for old in root.findall("folder"):
    root.remove(old)
folder_element = ET.SubElement(root, "folder", id="programme", label="programme", path=folder, type=kind,
                               rescanIntervalS="3600", fsWatcherEnabled="true", fsWatcherDelayS="1",
                               ignorePerms="false", autoNormalize="true")
ET.SubElement(folder_element, "filesystemType").text = "basic"
for device_id in (self_id, other_id):
    ET.SubElement(folder_element, "device", id=device_id, introducedBy="")
ET.SubElement(folder_element, "markerName").text = ".stfolder"
tree.write(path)
PY
}

pair_api() {
  local port
  if [ "$1" = office ]; then port=$office_gui; else port=$shop_gui; fi
  curl -sf -X "$2" -H "X-API-Key: tovaro-test-key" "http://127.0.0.1:$port$3"
}

# pair_wait SECONDS COMMAND...: true once COMMAND succeeds within SECONDS
pair_wait() {
  local until=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.2
  done
}

pair_connected() {
  pair_api office GET /rest/system/connections | jq -e --arg id "$shop_id" '.connections[$id].connected' | grep -q true
}

pair_idle() { # pair_idle NODE: the folder scanned and nothing left to fetch
  pair_api "$1" GET "/rest/db/status?folder=$sync_folder_id" | jq -e '.state == "idle" and .needFiles == 0' | grep -q true
}

pair_start() {
  local work=$1
  office_folder=$work/office/programme
  shop_folder=$work/shop/programme
  mkdir -p "$office_folder/.stfolder" "$shop_folder/.stfolder" "$work/office/home" "$work/shop/home"
  local office_listen shop_listen
  office_listen=$(free_port); shop_listen=$(free_port); office_gui=$(free_port); shop_gui=$(free_port)
  office_id=$(syncthing generate --home="$work/office/home" --no-default-folder --skip-port-probing 2>&1 |
                grep -o 'Device ID: [A-Z0-9-]*' | cut -d' ' -f3)
  shop_id=$(syncthing generate --home="$work/shop/home" --no-default-folder --skip-port-probing 2>&1 |
              grep -o 'Device ID: [A-Z0-9-]*' | cut -d' ' -f3)
  pair_configure "$work/office/home" office "$office_id" shop "$shop_id" "$shop_listen" "$office_listen" \
    "$office_gui" "$office_folder" sendonly
  pair_configure "$work/shop/home" shop "$shop_id" office "$office_id" "$office_listen" "$shop_listen" \
    "$shop_gui" "$shop_folder" receiveonly
  local node
  for node in office shop; do
    STNOUPGRADE=1 STNODEFAULTFOLDER=1 syncthing serve --home="$work/$node/home" --no-browser --no-restart \
      --no-upgrade --logflags=0 >"$work/$node/syncthing.log" 2>&1 &
    eval "${node}_pid=$!"
  done
  pair_wait 60 pair_api office GET /rest/system/ping && pair_wait 60 pair_api shop GET /rest/system/ping &&
    pair_wait 60 pair_connected
}

pair_stop() {
  local pid
  for pid in ${office_pid:-} ${shop_pid:-}; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
}

# pair_rescan NODE: scans the folder now and waits until it is idle again
pair_rescan() {
  pair_api "$1" POST "/rest/db/scan?folder=$sync_folder_id" >/dev/null
  pair_wait 30 pair_idle "$1"
}

# The shop's copy as Syncthing sees it: files changed locally, files still needed.
pair_shop_changes() {
  local status
  status=$(pair_api shop GET "/rest/db/status?folder=$sync_folder_id")
  echo "receiveOnlyChangedFiles=$(jq .receiveOnlyChangedFiles <<<"$status") needFiles=$(jq .needFiles <<<"$status")" \
       "localchanged=$(pair_api shop GET "/rest/db/localchanged?folder=$sync_folder_id" | jq -c '[.files[]?.name]')"
}

# write_table PATH: stdin (UTF-8, LF) saved as the station saves a table (GB18030, CR LF),
# written beside and renamed into place in one step, as an editor that saves safely does.
write_table() {
  local tmp
  tmp=$(mktemp "$(dirname "$1")/../.table.XXXXXX")
  iconv -f UTF-8 -t GB18030 | sed 's/$/\r/' >"$tmp"
  mv -f "$tmp" "$1"
}
