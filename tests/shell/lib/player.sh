# Sourced by a test that needs a player who is not root, for root enters and lists every folder whatever its mode.
# `"${as_player[@]}" COMMAND...` runs the command as nobody when the test runs as root, and as the test's own user
# otherwise; `player` is that user, for chown. Where root cannot become nobody, `as_player` is empty. The command runs
# in the same process, so that its process id is the command's own. A virtual screen's authority file is copied where
# nobody can read it.
as_player=() player=$EUID
if ((EUID != 0)); then
    as_player=(env)
elif setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --) player=65534
    if [[ -n ${XAUTHORITY:-} ]]; then
        cp "$XAUTHORITY" "$scratch/.player-authority"
        chmod 644 "$scratch/.player-authority"
        export XAUTHORITY=$scratch/.player-authority
    fi
    chmod 755 "$scratch"
fi
