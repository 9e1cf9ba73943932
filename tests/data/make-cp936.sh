#!/bin/sh
# Makes the code page 936 files from their UTF-8 sources: the bytes the old program stores.
set -eu
cd "$(dirname "$0")"
for source in *.utf8.ini; do
  iconv -f UTF-8 -t CP936 "$source" > "${source%.utf8.ini}.cp936.ini"
done
