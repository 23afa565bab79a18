# Sourced by tools/common.sh: the control files in debian/ read, which alone say which
# packages the scripts install.
# shellcheck shell=bash

# control_field FILE FIELD [KEY VALUE]: the value of FIELD in the deb822 file FILE
# (debian/control, debian/tests/control) on one line, its continuation lines joined; only
# from the stanzas whose KEY names VALUE among its words (Tests screen-reader, Package
# pirokel), else from every stanza that has FIELD, joined by commas. Comment lines are
# skipped. Only the control files say which packages the scripts install, and so which
# packages the package's build and its tests need.
control_field() {
    awk -v field="${2,,}" -v key="${3:-}" -v value="${4:-}" '
        function flush() {
            if (text != "" && (key == "" || matched)) all = all (all == "" ? "" : ", ") text
            text = ""; name = ""; matched = 0
        }
        BEGIN { key = tolower(key) }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { if (name == field) text = text " " $0; next }
        {
            name = tolower(substr($0, 1, index($0, ":") - 1))
            rest = substr($0, index($0, ":") + 1)
            if (name == field) text = rest
            if (key != "" && name == key) {
                count = split(rest, words, /[ \t,]+/)
                for (i = 1; i <= count; i++) if (words[i] == value) matched = 1
            }
        }
        END {
            flush()
            gsub(/[ \t]+/, " ", all); gsub(/ ?, ?(, ?)*/, ", ", all)
            sub(/^[ ,]+/, "", all); sub(/[ ,]+$/, "", all)
            print all
        }' "$1"
}

# depends_list DEPENDS: the relations of a Depends field one a line, without the package's own
# "@" (debian/tests/control) and the substitution variables (debian/control) that only a
# build fills in.
depends_list() {
    local relation
    local IFS=,
    for relation in $1; do
        relation=${relation#"${relation%%[! ]*}"}
        relation=${relation%"${relation##*[! ]}"}
        [ -z "$relation" ] || [ "$relation" = @ ] || [[ "$relation" == '${'* ]] || echo "$relation"
    done | awk '!seen[$0]++'
}
