# Sourced by the checks that run documented commands as they stand: block
# FILE NAME prints the command block that follows the line
# "<!-- check: NAME -->" in FILE, without its fences.
block() {
  awk -v mark="<!-- check: $2 -->" '
    $0 == mark { found = 1; next }
    found == 1 && /^```/ { found = 2; next }
    found == 2 && /^```/ { exit }
    found == 2 { print }
  ' "$1"
}
