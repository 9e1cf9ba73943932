#!/usr/bin/env bash
# The layer check on small trees: each case plants one include and expects the check to pass
# or to name the file.
set -uo pipefail
script=$(realpath "$(dirname "$0")/../../scripts/check-layers")
failures=0

check_case() { # expect(pass|fail) from-file included-path
    local expect=$1 from=$2 target=$3 tree
    tree=$(mktemp -d)
    mkdir -p "$tree/scripts" "$tree/$(dirname "$from")"
    (cd "$tree" && mkdir -p store platform station media schedule display volume speech subtitle advertising utility app)
    cp "$script" "$tree/scripts/check-layers"
    printf '#include "%s"\n' "$target" > "$tree/$from"
    if "$tree/scripts/check-layers" > "$tree/out" 2>&1; then got=pass; else got=fail; fi
    if [ "$got" != "$expect" ] || { [ "$got" = fail ] && ! grep -q "^$from:1:" "$tree/out"; }; then
        echo "FAIL: $from includes $target: expected $expect, got $got: $(cat "$tree/out")"
        failures=$((failures + 1))
    fi
    rm -rf "$tree"
}

check_case fail schedule/a.cpp speech/speech_parts.h      # a part beside it
check_case fail speech/b.h schedule/schedule_parts.h      # ... either way round
check_case fail station/c.cpp schedule/media_task.h       # a higher layer
check_case fail store/d.cpp station/seams.h
check_case fail display/e.cpp display/ui/overlay_window.h # logic includes a window
check_case fail app/f.cpp display/ui/display_windows.h
check_case pass schedule/ui/g.cpp schedule/task_editor.h  # a window includes its own logic
check_case pass app/ui/h.cpp display/ui/display_windows.h
check_case pass schedule/i.cpp station/seams.h            # a lower layer
check_case pass media/j.cpp platform/media_player.h
check_case pass app/k.cpp volume/volume_parts.h

[ "$failures" -eq 0 ] && echo "layer check: all cases hold"
exit "$failures"
