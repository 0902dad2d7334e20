#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine for ctest:  wine-executa.sh WINE PROGRAM [ARG...]
# with WINEPREFIX set. The wine server and wine's own services, when the
# program itself starts them, keep the test's output pipes open for seconds
# after it ends; started here, apart from those pipes, they serve the tests
# that follow (the server stays ten seconds after the last program).
wine=$1
shift
if [ ! -d "$WINEPREFIX" ]; then
    "$wine" wineboot -i </dev/null >/dev/null 2>&1 || true
fi
if "${wine}server" -p10 </dev/null >/dev/null 2>&1; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
