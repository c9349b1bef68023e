#!/bin/sh
# Runs the given command on a virtual display with a session bus whose accessibility bus is up,
# so that Qt's AT-SPI bridge turns itself on as it does under a screen reader.
set -e
exec xvfb-run -a dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    exec "$@"' run-with-screen-reader-bridge "$@"
