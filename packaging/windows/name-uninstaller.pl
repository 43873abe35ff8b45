#!/usr/bin/perl
# SPDX-License-Identifier: GPL-3.0-or-later
# Renames the uninstaller in its version resource: NSIS makes it from the installer's own stub,
# which describes itself as "PRODUCT Installer". "PRODUCT Uninstall" has the same length, so
# the UTF-16 string is replaced in place and the resource stays whole. The file's own check
# sum, which NSIS verifies when it starts (a CRC-32 of all but its first 512 bytes, in its last
# four), is written anew. Plain Perl: perl-base is on every Debian system, its modules are not.
#   perl name-uninstaller.pl PRODUCT UNINSTALLER.EXE
use strict;
use warnings;

my ($product, $file) = @ARGV;
my ($from, $to) = map { join "\0", split //, "$product $_" } qw(Installer Uninstall);
open my $in, '<:raw', $file or die "$file: $!\n";
my $bytes = do { local $/; <$in> };
close $in;
$bytes =~ s/\Q$from\E/$to/g or die "$file: no \"$product Installer\" in it\n";

my @table = map {
    my $c = $_;
    $c = $c & 1 ? 0xEDB88320 ^ ($c >> 1) : $c >> 1 for 1 .. 8;
    $c;
} 0 .. 255;
my $crc = 0xFFFFFFFF;
$crc = $table[($crc ^ $_) & 0xFF] ^ ($crc >> 8) for unpack 'C*', substr $bytes, 512, -4;
substr($bytes, -4) = pack 'V', $crc ^ 0xFFFFFFFF;
open my $out, '>:raw', $file or die "$file: $!\n";
print $out $bytes;
close $out or die "$file: $!\n";
