#!/usr/bin/perl
# perl_recase.pl: the plain script a user might write in place of recase, for
# the benchmarks to compare against.
#
#   perl perl_recase.pl [-u|-l] FILE...
#
# Reads the word list RECASE.DAT from the current directory and writes
# NAME.FMT there for every FILE, with the same line rules as recase: lines end
# at CR (an LF right after it belongs to the line end), the input ends at the
# first Ctrl-Z, the part of a line from its first ; ' or " on passes
# unchanged, and so does everything past the 255th character. A token is a
# run of $ % 0-9 ? @ A-Z _ a-z, which may begin with a '.'; a '.' token right
# after a token character, ']' or ')' is a field name and stays as it is; any
# other listed token takes the list's spelling (-u: capitals; -l: small
# letters where the list has no small letter). Where the first token of the
# code is INCLUDE, INCLUDELIB, TITLE, SUBTITLE, SUBTTL, %OUT or ECHO (in any
# case, and not a label), only that token is re-cased. COMMENT blocks as recase has them: the first COMMENT of a
# line (any case), at its start or after a blank, with a blank and then a
# non-blank after it, opens a block that runs to the next line holding that
# non-blank; the block is copied unchanged but for the keyword, and the line
# after it is converted without looking for COMMENT. Not handled: tokens of 19
# characters against longer list words, the "Comment error" message and the
# progress row.
use strict;
use warnings;

my $mode = '';
if (@ARGV && $ARGV[0] =~ /^[-\/]([ul])$/i) {
  $mode = lc $1;
  shift @ARGV;
}

my %spelling;
{
  open(my $list, '<:raw', 'RECASE.DAT') or die "RECASE.DAT file not found.  Aborting!\n";
  local $/;
  my $text = <$list>;
  $text =~ s/\x1A.*//s;
  for my $line (split /\r\n?/, $text) {
    $line = substr($line, 0, 255);
    # A word counts only between two spaces, and the first place decides.
    while ($line =~ / (?=([^ ]{1,18}) )/g) {
      my $word = $1;
      next unless $word =~ /^\.?[\$%0-9?\@A-Z_a-z]+$/;
      $spelling{uc $word} //= $word;
    }
  }
}
for my $word (keys %spelling) {
  my $s = $spelling{$word};
  if ($mode eq 'u') { $s = uc $s unless $s =~ /^\@/; }
  elsif ($mode eq 'l' && $s !~ /[a-z]/) { $s = lc $s; }
  $spelling{$word} = $s;
}

my %text_directive = map { $_ => 1 } qw(INCLUDE INCLUDELIB TITLE SUBTITLE SUBTTL %OUT ECHO);

sub convert_code {
  my ($code) = @_;
  if ($code =~ /^([^\$%.0-9?\@A-Z_a-z]*)([\$%0-9?\@A-Z_a-z]+)(.*)$/s) {
    my ($lead, $word, $rest) = ($1, $2, $3);
    return $lead . ($spelling{uc $word} // $word) . $rest
      if $text_directive{uc $word} && substr($rest, 0, 1) ne ':';
  }
  my $source = $code;
  $code =~ s{(\.?[\$%0-9?\@A-Z_a-z]+|\.)}{
    my ($token, $at) = ($1, $-[1]);
    ($token =~ /^\./ && $at > 0 && substr($source, $at - 1, 1) =~ /[\$%.0-9?\@A-Z_a-z\])]/)
      ? $token : $spelling{uc $token} // $token
  }ge;
  return $code;
}

for my $path (@ARGV) {
  open(my $in, '<:raw', $path) or die "cannot open $path: $!\n";
  my $text = do { local $/; <$in> };
  close $in;
  $text =~ s/\x1A.*//s;
  my ($name) = $path =~ m{([^/\\]+)$};
  $name =~ s/\..*//;
  open(my $out, '>:raw', uc($name) . '.FMT') or die "cannot create $name.FMT: $!\n";

  my $delimiter;
  my $after_block = 0;
  my @lines = split /\r\n?/, $text, -1;
  pop @lines if @lines && $lines[-1] eq '';
  for my $line (@lines) {
    my $head = substr($line, 0, 255);
    if (defined $delimiter) {
      print $out $line, "\r\n";
      if (index($head, $delimiter) >= 0) {
        undef $delimiter;
        $after_block = 1;
      }
      next;
    }
    my $rest = length($line) > 255 ? substr($line, 255) : '';
    my $at = $after_block ? -1 : index(uc $head, 'COMMENT');
    $after_block = 0;
    if ($at >= 0 && ($at == 0 || substr($head, $at - 1, 1) =~ /[ \t]/)
        && substr($head, $at + 7) =~ /^[ \t]+([^ \t])/) {
      $delimiter = $1;
      substr($head, $at, 7) = $mode eq 'l' ? 'comment' : 'COMMENT';
      print $out $head, $rest, "\r\n";
      next;
    }
    my ($code, $tail) = $head =~ /^([^;'"]*)(.*)$/s;
    print $out convert_code($code), $tail, $rest, "\r\n";
  }
  print $out "\x1A";
  close $out or die "cannot write $name.FMT: $!\n";
}
