#!/usr/bin/env bash
# Cross-builds libarchive for 64-bit Windows (MinGW-w64) from Debian's own source, the version
# of the host's libarchive-dev, as a static library with zip reading and nothing else it does not
# need, against MinGW's zlib (libz-mingw-w64-dev), into a cache outside the repository:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kelmora/libarchive-<version>-mingw-w64/{include,lib}
# The update checker reads the publisher's zip with it, as on Linux. Does nothing when the cache
# already holds that version; with --print-prefix it only prints that folder.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

# shellcheck source=scripts/cross-cache.sh
source "$repo/scripts/cross-cache.sh"
cross_cache_begin libarchive libarchive-dev libarchive "$@"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Zip reading needs zlib (deflate) only, linked statically. Debian's MinGW zlib does not use the
# WINAPI calling convention: the answer to the probe that would run a Windows program here. Every other filter, the crypto back ends (encrypted
# entries are refused, not decrypted), the character-set conversion (entry names are compared as
# bytes), the command-line tools and the tests are off; only the static library is built.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release \
  -DENABLE_ZLIB=ON -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DZLIB_WINAPI_EXITCODE=1 -DZLIB_WINAPI_EXITCODE__TRYRUN_OUTPUT= \
  -DENABLE_MBEDTLS=OFF -DENABLE_NETTLE=OFF -DENABLE_OPENSSL=OFF -DENABLE_CNG=OFF -DENABLE_LIBB2=OFF \
  -DENABLE_LZ4=OFF -DENABLE_LZO=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_BZip2=OFF \
  -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF -DENABLE_PCREPOSIX=OFF -DENABLE_LIBGCC=OFF -DPOSIX_REGEX_LIB=NONE \
  -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF \
  -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_TEST=OFF -DENABLE_INSTALL=OFF \
  >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --target archive_static
mkdir -p "$prefix/include" "$prefix/lib"
cp "$source_dir/libarchive/archive.h" "$source_dir/libarchive/archive_entry.h" "$prefix/include/"
cp "$work/build/libarchive/libarchive_static.a" "$prefix/lib/libarchive.a"
cp "$source_dir/COPYING" "$prefix/COPYING"
cross_cache_complete
echo "libarchive $version for Windows is in $prefix"
