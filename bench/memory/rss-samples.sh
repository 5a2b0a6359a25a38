#!/bin/sh
# rss-samples.sh PLAYER SCRIPT: the headless player's VmRSS (KB) every 0.2 s while it runs SCRIPT
"$1" --script "$2" > /dev/null 2>&1 &
P=$!
while kill -0 $P 2>/dev/null; do grep VmRSS /proc/$P/status 2>/dev/null | awk '{print $2}'; sleep 0.2; done
