# Sourced by run.sh and test.sh: installs the Debian packages the build needs
# when any is missing. As root it installs them with apt-get; otherwise it
# names them and stops, so a missing package never looks like a build fault.
tevo_ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Windows and reports show "MS Sans Serif", "Arial" and "Courier New" in
# their metric-compatible Liberation equivalents. The storage layer reaches a
# PostgreSQL server through libpq; JSON is parsed by RapidJSON (headers only).
# Printer lists and job states come from CUPS through libcups.
TEVO_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libboost-context-dev libpq-dev rapidjson-dev fonts-liberation fonts-dejavu-core libcups2-dev)
# The extension library speaks HTTP(S) and SMTP through libcurl, signs and
# hashes with OpenSSL and reads the object store's XML with expat.
TEVO_BUILD_PACKAGES+=(libcurl4-openssl-dev libssl-dev libexpat1-dev)
# The print tests run a private CUPS with a PDF queue and read PDFs back;
# one test runs the program under Xvfb and closes it through its menu by
# xdotool; the PostgreSQL tests start a private cluster of the server's own
# programs (initdb, pg_ctl).
TEVO_TEST_PACKAGES=(libgtest-dev libbenchmark-dev cups printer-driver-cups-pdf poppler-utils xvfb x11-utils xdotool postgresql)
# The extension library's tests run a private SMTP server (aiosmtpd, with a
# certificate openssl makes for the run) and s3rver, which the script
# tools/s3-test-server.sh installs from npm into the build folder.
TEVO_TEST_PACKAGES+=(python3-aiosmtpd openssl)
# The check of the folders' includes (tools/check_layers.py) is a Python script.
TEVO_TEST_PACKAGES+=(python3)
# The HTML editor control's spell check runs through Hunspell with the US English dictionary.
TEVO_BUILD_PACKAGES+=(libhunspell-dev hunspell-en-us)
# Its FTP tests run a private pyftpdlib server (tools/ftp-test-server.py).
TEVO_TEST_PACKAGES+=(python3-pyftpdlib)
# The automation host's tests start a private session bus.
TEVO_TEST_PACKAGES+=(dbus-daemon)
# A conversion test runs under a locale whose decimal point is a comma
# (de_DE.UTF-8, generated from the locales package by tevo_ensure_locale).
TEVO_TEST_PACKAGES+=(locales)

# Generates a locale when it is missing. As root it runs localedef; without
# root it names the command and goes on: only the test that needs the
# locale is skipped, and says why.
tevo_ensure_locale() {
    local name=$1 input=${1%%.*} charset=${1#*.}
    locale -a 2>/dev/null | grep -qix "${input}.$(echo "$charset" | tr -d '-' | tr 'A-Z' 'a-z')" && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "The locale $name is missing; the test that needs it is skipped." >&2
        echo "Generate it with: sudo localedef -i $input -f $charset $name" >&2
        return 0
    fi
    echo "Generating the locale $name ..." >&2
    localedef -i "$input" -f "$charset" "$name"
}
