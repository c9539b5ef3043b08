# Sourced by the test-server scripts: tevo_stop_pid FILE stops the process
# whose id FILE holds, asking first and killing it after five seconds.
tevo_stop_pid() {
    [ -f "$1" ] || return 0
    local pid
    pid=$(cat "$1")
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    return 0
}
