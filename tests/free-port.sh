# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests that start a real server: prints a TCP
# port on 127.0.0.1 that nothing listens on at the moment of asking.
free_port() {
    perl -MIO::Socket::INET -e '
        for (1 .. 200) {
            my $port = 20000 + int(rand(29000));
            my $s = IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1",
                                          LocalPort => $port);
            if ($s) { print "$port\n"; exit 0; }
        }
        die "no free port\n";'
}
