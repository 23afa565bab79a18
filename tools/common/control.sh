# Sourced by tools/common.sh: the control files in debian/ read, which alone say which
# packages the scripts install.
# shellcheck shell=bash

# control_field FILE FIELD [KEY VALUE]: the value of FIELD in the deb822 file FILE
# (debian/control, debian/tests/control) on one line, its continuation lines joined; only
# from the stanzas whose KEY names VALUE among its words (Tests screen-reader, Package
# pirokel), else from every stanza that has FIELD, joined by commas. Comment lines are
# skipped. Only the control files say which packages the scripts install, and so which
# packages the package's build and its tests need. Read by dpkg's own parser of control files,
# Dpkg::Control (libdpkg-perl): dpkg-dev, which needs it, comes with build-essential, which
# install_build_depends installs before the first file is read.
control_field() {
    /usr/bin/perl -MDpkg::Control::HashCore -e '
        my ($file, $field, $key, $value) = @ARGV;
        open(my $fh, "<", $file) or die "control_field: $file: $!\n";
        my @values;
        while (1) {
            # Field names are matched whatever their case, as dpkg matches them.
            my $stanza = Dpkg::Control::HashCore->new;
            last unless $stanza->parse($fh, $file);
            next if $key ne "" && !grep { $_ eq $value } split(/[\s,]+/, $stanza->{$key} // "");
            push @values, $stanza->{$field} // "";
        }
        my $all = join(", ", @values);
        $all =~ s/\s+/ /g;
        $all =~ s/ ?, ?(, ?)*/, /g;
        $all =~ s/^[ ,]+|[ ,]+$//g;
        print "$all\n";' "$1" "$2" "${3:-}" "${4:-}"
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
