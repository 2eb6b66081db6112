<?php
// A private MariaDB server for the tests, as an ordinary process: its data
// folder and socket in a folder of the test's, no network, no system
// service. Under root it runs as the package's "mysql" account. It holds one
// database and one user with a password, which the forms under test log in
// with.
//
// PHP tests include this file and call bvn_db_start() / bvn_db_stop(); other
// tests run it:
//   php db_server.php start FOLDER [OWNER]   prints {"socket", "database", "user", "password", "pid"}
//   php db_server.php stop FOLDER            stops the server started in FOLDER by its process id
// A watcher stops the server too once the owner (the test's process, by
// default the caller) is gone, so a test that crashes leaves no server behind.
//
// The system tables come straight from the package's SQL files through the
// server's bootstrap mode (without the help tables, which take most of the
// time of the package's install script).

const BVN_DB_NAME = 'bvn_forms';
const BVN_DB_USER = 'bvn_form';
const BVN_DB_SYSTEM_SQL = ['mysql_system_tables.sql', 'mysql_performance_tables.sql', 'mysql_system_tables_data.sql'];

function bvn_db_binary(): string
{
    foreach (['/usr/sbin/mariadbd', '/usr/sbin/mysqld'] as $path) {
        if (is_executable($path)) {
            return $path;
        }
    }
    throw new RuntimeException('mariadbd is not installed: run scripts/setup.sh (package mariadb-server)');
}

// Options of both runs: small and without syncing to disk, which a test's
// throw-away data does not need. Temporary tables go to the server's own
// folder: in the shared temporary folder another test's clean-up could take
// one from under the bootstrap, which then aborts.
function bvn_db_options(string $run): array
{
    $options = ['--no-defaults', '--datadir=' . $run . '/data', '--tmpdir=' . $run . '/tmp', '--skip-networking', '--skip-log-bin',
                '--innodb-log-file-size=4M', '--innodb-buffer-pool-size=16M', '--innodb-data-file-path=ibdata1:4M:autoextend',
                '--innodb-temp-data-file-path=ibtmp1:4M:autoextend', '--innodb-doublewrite=0', '--innodb-flush-method=nosync',
                '--character-set-server=utf8mb4', '--collation-server=utf8mb4_unicode_ci'];
    if (posix_getuid() === 0) {
        $options[] = '--user=mysql';
    }
    return $options;
}

function bvn_db_run(array $command, string $input, string $log): int
{
    $process = proc_open($command, [0 => ['pipe', 'r'], 1 => ['file', $log, 'a'], 2 => ['file', $log, 'a']], $pipes);
    if ($process === false) {
        throw new RuntimeException('cannot run ' . $command[0]);
    }
    fwrite($pipes[0], $input);
    fclose($pipes[0]);
    return proc_close($process);
}

// Starts a server for the test whose folder is $folder (made when missing;
// it keeps the server's log and process id); returns its login, process id
// and own folder.
function bvn_db_start(string $folder, int $owner = 0): array
{
    $binary = bvn_db_binary();
    @mkdir($folder, 0700, true);
    // The server's own folder: only it (and root) may enter, reachable by
    // the server's account whatever the test's folder allows, and with a
    // socket path short enough.
    // (Under root the server's account must reach it: /tmp, whatever TMPDIR says.)
    $run = (posix_getuid() === 0 ? '/tmp' : sys_get_temp_dir()) . '/bvn-db-' . bin2hex(random_bytes(6));
    mkdir($run . '/data', 0700, true);
    mkdir($run . '/tmp', 0700);
    chmod($run, 0700);
    if (posix_getuid() === 0) {
        foreach ([$run, $run . '/data', $run . '/tmp'] as $dir) {
            chown($dir, 'mysql');
            chgrp($dir, 'mysql');
        }
    }
    $log = $folder . '/db-server.log';
    $sql = "CREATE DATABASE IF NOT EXISTS mysql;\nUSE mysql;\nSET @auth_root_socket=NULL;\n";
    foreach (BVN_DB_SYSTEM_SQL as $file) {
        $text = @file_get_contents('/usr/share/mysql/' . $file);
        if ($text === false) {
            throw new RuntimeException("/usr/share/mysql/$file is missing: run scripts/setup.sh (package mariadb-server)");
        }
        $sql .= $text . "\n";
    }
    if (bvn_db_run(array_merge([$binary], bvn_db_options($run), ['--bootstrap', '--log-warnings=0']), $sql, $log) !== 0) {
        throw new RuntimeException('the database server could not set up its system tables: ' . bvn_db_log_tail($log));
    }

    $socket = $run . '/sock';
    $command = array_merge([$binary], bvn_db_options($run), ['--socket=' . $socket, '--pid-file=' . $run . '/pid',
                                                              '--log-error=' . $run . '/error.log']);
    $process = proc_open($command, [0 => ['file', '/dev/null', 'r'], 1 => ['file', $log, 'a'], 2 => ['file', $log, 'a']], $pipes);
    if ($process === false) {
        throw new RuntimeException('cannot start ' . $binary);
    }
    $pid = proc_get_status($process)['pid'];
    $server = ['socket' => $socket, 'database' => BVN_DB_NAME, 'user' => BVN_DB_USER,
               'password' => 'pw-' . bin2hex(random_bytes(8)) . "'\"\\;", 'pid' => $pid];
    file_put_contents($folder . '/db-server.json', json_encode($server + ['folder' => $run]));

    $root = null;
    for ($waited = 0; $waited < 300 && $root === null; $waited++) {
        if (!proc_get_status($process)['running']) {
            throw new RuntimeException('the database server stopped: ' . bvn_db_log_tail($run . '/error.log'));
        }
        try {
            $root = new PDO('mysql:unix_socket=' . $socket, 'root', '', [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);
        } catch (PDOException $e) {
            usleep(50000);
        }
    }
    if ($root === null) {
        bvn_db_stop($folder);
        throw new RuntimeException('the database server did not answer: ' . bvn_db_log_tail($run . '/error.log'));
    }
    bvn_db_watch($owner > 0 ? $owner : getmypid(), $pid, $run);
    $root->exec('CREATE DATABASE `' . BVN_DB_NAME . '` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci');
    // CREATE USER takes no placeholders: the password goes in as a quoted literal.
    $root->exec("CREATE USER '" . BVN_DB_USER . "'@'localhost' IDENTIFIED BY " . $root->quote($server['password']));
    $root->exec("GRANT ALL ON `" . BVN_DB_NAME . "`.* TO '" . BVN_DB_USER . "'@'localhost'");
    return $server + ['folder' => $run];
}

// Starts the watcher: a process of its own that stops the server when the
// owner has gone.
function bvn_db_watch(int $owner, int $pid, string $run): void
{
    $null = ['file', '/dev/null', 'r'];
    $out = ['file', '/dev/null', 'a'];
    proc_open([PHP_BINARY, __FILE__, 'watch', (string)$owner, (string)$pid, $run], [0 => $null, 1 => $out, 2 => $out], $pipes);
}

function bvn_db_watcher(int $owner, int $pid, string $run): void
{
    while (posix_kill($pid, 0)) {
        if (!posix_kill($owner, 0)) {
            bvn_db_stop_server(['pid' => $pid, 'folder' => $run]);
            return;
        }
        usleep(500000);
    }
}

function bvn_db_log_tail(string $log): string
{
    $text = (string)@file_get_contents($log);
    return substr($text, -2000);
}

// A connection as the form's user.
function bvn_db_connect(array $server): PDO
{
    return new PDO('mysql:unix_socket=' . $server['socket'] . ';dbname=' . $server['database'] . ';charset=utf8mb4',
                   $server['user'], $server['password'],
                   [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC]);
}

// Stops the server started in $folder by its process id, waits for it and
// removes its files.
function bvn_db_stop(string $folder): void
{
    $server = json_decode((string)@file_get_contents($folder . '/db-server.json'), true);
    if (is_array($server)) {
        bvn_db_stop_server($server);
        @unlink($folder . '/db-server.json');
    }
}

// The same with what bvn_db_start returned.
function bvn_db_stop_server(array $server): void
{
    $pid = (int)$server['pid'];
    if ($pid > 0 && posix_kill($pid, 0)) {
        posix_kill($pid, SIGTERM);
        for ($waited = 0; $waited < 200 && posix_kill($pid, 0); $waited++) {
            // A child of this process stays a zombie until it is reaped.
            if (pcntl_waitpid($pid, $status, WNOHANG) === $pid) {
                break;
            }
            usleep(50000);
        }
        if (posix_kill($pid, 0)) {
            posix_kill($pid, SIGKILL);
        }
    }
    $run = (string)$server['folder'];
    if (preg_match('#/bvn-db-[0-9a-f]{12}$#D', $run)) {
        bvn_db_remove_tree($run);
    }
}

function bvn_db_remove_tree(string $dir): void
{
    foreach (scandir($dir) ?: [] as $entry) {
        if ($entry !== '.' && $entry !== '..') {
            $path = $dir . '/' . $entry;
            is_dir($path) && !is_link($path) ? bvn_db_remove_tree($path) : @unlink($path);
        }
    }
    @rmdir($dir);
}

if (PHP_SAPI === 'cli' && realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    [$command, $folder] = [$argv[1] ?? '', $argv[2] ?? ''];
    try {
        if ($command === 'start' && $folder !== '') {
            echo json_encode(bvn_db_start($folder, (int)($argv[3] ?? posix_getppid()))), "\n";
            exit(0);
        }
        if ($command === 'watch' && count($argv) === 5) {
            bvn_db_watcher((int)$argv[2], (int)$argv[3], $argv[4]);
            exit(0);
        }
        if ($command === 'stop' && $folder !== '') {
            bvn_db_stop($folder);
            exit(0);
        }
        fwrite(STDERR, "usage: php db_server.php start FOLDER [OWNER] | stop FOLDER\n");
    } catch (Throwable $e) {
        fwrite(STDERR, $e->getMessage() . "\n");
    }
    exit(1);
}
