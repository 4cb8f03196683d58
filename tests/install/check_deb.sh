#!/usr/bin/env bash
# Builds the Debian package and checks what it depends on.
# Usage: check_deb.sh BUILD_DIR SCRATCH_DIR
set -u
build_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
if ! command -v dpkg-deb >/dev/null; then
    echo "skip: dpkg-deb is not installed"
    exit 0
fi
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
package=$(ls "$scratch"/*.deb 2>/dev/null | head -n 1)
[ -n "$package" ] || { echo "FAIL: no .deb in $scratch"; exit 1; }
depends=$(dpkg-deb -f "$package" Depends)
case ", $depends," in
*", xdg-utils,"* | *", xdg-utils "*) echo "Depends: $depends" ;;
*) echo "FAIL: the package does not depend on xdg-utils: $depends"; exit 1 ;;
esac
