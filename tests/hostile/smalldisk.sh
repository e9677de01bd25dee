#!/bin/sh
# A small file system for the full-disk test: "mount DIR KB" mounts a tmpfs
# of KB kilobytes at DIR and marks it with a file MOUNTED; "mount-readonly
# DIR KB" the same, marked and then made read-only; "unmount DIR" takes it
# away.  Where no file system can be mounted (not root, no tmpfs)
# DIR stays unmarked and the test is skipped; this never fails.
set -u
case "$1" in
mount)
    mkdir -p "$2"
    if mountpoint -q "$2" || mount -t tmpfs -o "size=$3k" tmpfs "$2" 2>/dev/null; then
        : >"$2/MOUNTED"
    else
        echo "no small file system could be mounted at $2"
    fi
    ;;
mount-readonly)
    mkdir -p "$2"
    if mountpoint -q "$2" || mount -t tmpfs -o "size=$3k" tmpfs "$2" 2>/dev/null; then
        : >"$2/MOUNTED" 2>/dev/null
        mount -o remount,ro "$2" 2>/dev/null || { umount "$2"; echo "could not make $2 read-only"; }
    else
        echo "no small file system could be mounted at $2"
    fi
    ;;
unmount)
    mountpoint -q "$2" && umount "$2"
    ;;
esac
exit 0
