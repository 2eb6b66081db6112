<?php
// Logins to the administration page over HTTP (PHP's own server, several
// workers), where the browser keeps the cookies the answers set: a stranger
// with many addresses (many IPv4 ones, or the /64 of an IPv6 host) gets no
// more passwords checked than one address, and never keeps the owner out:
// her browser that logged in before gets in from anywhere (also from an
// address he guessed from, behind one router with her), again each time the
// lock of the login ends; a browser without it is told truly what is going
// on and what she can do, and her login tells her of every guess.
require __DIR__ . '/processor_common.php';

function check_equal($expected, $actual, $what)
{
    check($expected === $actual, $what . ($expected === $actual ? '' : ': ' . json_encode($actual)));
}

$dir = make_temp_dir('bvn_admin_logins_');
// What one address gets checked before it is locked out.
const FM_LOGIN_ONE_ADDRESS = 5;
mkdir("$dir/formdata");
$parts = [];
foreach (['fm_gen_funcs.inc', 'fm_globaldata.inc', 'bvn_appCommand.inc', 'response-sender.inc', 'secure-file-maker.inc', 'adminpage_handler.inc'] as $file) {
    $parts[] = preg_replace(['/^\s*<\?php/i', '/\?>\s*$/'], '', file_get_contents(BVN_RUNTIME_DIR . "/formproc/$file"));
}
file_put_contents("$dir/lib.php", "<?php\n" . implode("\n", $parts));
copy(BVN_RUNTIME_DIR . '/templates/admin_login_templ.html', "$dir/login.html");
// The form's main script as far as the page goes; the address a request
// comes from is the one its test names (all come from the loopback here).
file_put_contents("$dir/contact.php", <<<'PHP'
<?php
require __DIR__ . '/lib.php';
class AdminProcessor
{
    public function GetFormName() { return 'contact'; }
    public function GetFormID() { return 'form-id'; }
    public function GetLoginSecret() { return 'the form\'s secret'; }
    public function GetFormFileFolder() { return __DIR__ . '/formdata'; }
    public function DecryptConfigValue($value) { return (string)$value; }
    public function GetModulesWithMethod($method) { return []; }
    public function LogError($message) { file_put_contents(__DIR__ . '/log.txt', "$message\n", FILE_APPEND); }
    public function LogInfo($message) {}
}
$_SERVER['REMOTE_ADDR'] = $_SERVER['HTTP_X_TEST_FROM'] ?? '192.0.2.1';
$handler = new FM_AdminPageHandler();
$handler->SetPageTemplate("<html><head><title>Admin</title></head><body><p id='page'>the page</p></body></html>");
$handler->SetLogin('admin', 'secret');
$handler->SetLoginTemplate(file_get_contents(__DIR__ . '/login.html'));
$handler->Init(new AdminProcessor());
$handler->HandleRequest();
PHP);
// Guesses sent at once are answered at once (each failure after its pause).
putenv('PHP_CLI_SERVER_WORKERS=50');
[$server, $port] = serve_folder($dir);
putenv('PHP_CLI_SERVER_WORKERS');

// A browser: the cookies it keeps, by name.
class Browser
{
    public array $cookies = [];
    public array $set = [];
    // Cookies of its name sent before its own (a sibling host's, on a longer path).
    public string $tossed = '';
    public array $headers = [];
}

// [status, body] of a request of $browser from $from; the cookies the answer sets are kept.
function request(int $port, Browser $browser, string $from, string $method, string $query, array $post = []): array
{
    $headers = ["X-Test-From: $from", 'Connection: close'];
    if ($browser->cookies) {
        $headers[] = 'Cookie: ' . $browser->tossed . implode('; ', array_map(function ($name, $value) {
            return $name . '=' . rawurlencode($value);
        }, array_keys($browser->cookies), $browser->cookies));
    }
    $options = ['method' => $method, 'header' => $headers, 'ignore_errors' => true, 'follow_location' => 0, 'timeout' => 30];
    if ($method === 'POST') {
        $options['header'][] = 'Content-Type: application/x-www-form-urlencoded';
        $options['content'] = http_build_query($post);
    }
    $body = (string)@file_get_contents("http://127.0.0.1:$port/contact.php?$query", false,
        stream_context_create(['http' => $options]));
    $lines = $http_response_header ?? [];
    $browser->set = [];
    $browser->headers = $lines;
    foreach ($lines as $line) {
        if (preg_match('/^Set-Cookie: ([^=]+)=([^;]*)(.*)$/i', $line, $m)) {
            $browser->set[$m[1]] = $m[3];
            if ($m[2] === 'deleted' || $m[2] === '') {
                unset($browser->cookies[$m[1]]);
            } else {
                $browser->cookies[$m[1]] = rawurldecode($m[2]);
            }
        }
    }
    return [preg_match('#^HTTP/\S+ (\d{3})#', $lines[0] ?? '', $m) ? (int)$m[1] : 0, $body];
}

function log_in(int $port, Browser $browser, string $from, string $password): array
{
    [, $page] = request($port, $browser, $from, 'GET', 'bvn_adminpage=disp');
    $token = preg_match("/name='bvn_login_token' value='([0-9a-f-]+)'/", $page, $m) ? $m[1] : '';
    return request($port, $browser, $from, 'POST', 'bvn_adminpage=disp',
        ['bvn_admin_user' => 'admin', 'bvn_admin_password' => $password, 'bvn_login_token' => $token]);
}

// Wrong passwords sent at once by new browsers, one from each address
// $from gives; how many of them were checked (refused as wrong, not as locked).
function guesses_checked(int $port, array $from): int
{
    $requests = [];
    foreach ($from as $i => $address) {
        [, $page] = request($port, new Browser(), $address, 'GET', 'bvn_adminpage=disp');
        $token = preg_match("/name='bvn_login_token' value='([0-9a-f-]+)'/", $page, $m) ? $m[1] : '';
        $body = http_build_query(['bvn_admin_user' => 'admin', 'bvn_admin_password' => "guess$i", 'bvn_login_token' => $token]);
        $requests[] = "POST /contact.php?bvn_adminpage=disp HTTP/1.0\r\nHost: 127.0.0.1\r\nX-Test-From: $address\r\n"
            . "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " . strlen($body) . "\r\n\r\n$body";
    }
    $open = [];
    foreach ($requests as $i => $text) {
        $socket = stream_socket_client("tcp://127.0.0.1:$port", $errno, $error, 30);
        fwrite($socket, $text);
        $open[$i] = $socket;
    }
    $answers = array_fill_keys(array_keys($open), '');
    while ($open) {
        $read = array_values($open);
        $write = $except = null;
        if (stream_select($read, $write, $except, 60) < 1) {
            break;
        }
        foreach ($read as $socket) {
            $i = array_search($socket, $open, true);
            $chunk = fread($socket, 65536);
            $answers[$i] .= (string)$chunk;
            if ($chunk === '' || $chunk === false) {
                fclose($socket);
                unset($open[$i]);
            }
        }
    }
    $statuses = array_map(function ($answer) {
        return preg_match('#^HTTP/\S+ (\d{3})#', $answer, $m) ? (int)$m[1] : 0;
    }, $answers);
    check(!array_diff($statuses, [403, 429]), 'every guess is refused: ' . json_encode(array_count_values($statuses)));
    return count(array_keys($statuses, 403, true));
}

// 200 wrong passwords from one address, from 200 addresses of one IPv6
// host's /64, and from 200 IPv4 addresses (each count from no failure before).
$store = "$dir/formdata/contact-admin-logins.json";
$figures = [];
foreach ([
    'one address' => array_fill(0, 200, '203.0.113.7'),
    '200 addresses of one IPv6 /64' => array_map(function ($i) {
        return sprintf('2001:db8:7:9:%x::%x', $i * 37, $i + 1);
    }, range(0, 199)),
    '200 IPv4 addresses' => array_map(function ($i) {
        return '198.18.' . intdiv($i, 100) . '.' . ($i % 100 + 1);
    }, range(0, 199)),
] as $what => $from) {
    @unlink($store);
    $figures[$what] = guesses_checked($port, $from);
}
echo 'passwords checked of 200 guesses: ' . json_encode($figures) . "\n";
check_equal(FM_LOGIN_ONE_ADDRESS, $figures['one address'], 'one address gets its five checked');
check($figures['200 addresses of one IPv6 /64'] <= $figures['one address']
      && $figures['200 IPv4 addresses'] <= $figures['one address'], 'many addresses get no more checked than one');
@unlink($store);

// The owner logs in from her laptop, and out again; the browser keeps the
// mark of its login: a secret no script reads, in no address nor log, and
// of which the server keeps only a hash.
$laptop = new Browser();
check_equal(303, log_in($port, $laptop, '198.51.100.50', 'secret')[0], 'the owner logs in');
$mark = array_values(array_filter(array_keys($laptop->set), function ($name) {
    return substr($name, -6) === '_known';
}));
check(count($mark) === 1 && stripos($laptop->set[$mark[0]], 'HttpOnly') !== false
      && stripos($laptop->set[$mark[0]], 'SameSite=Strict') !== false,
      'her browser gets a mark of the login that no script reads: ' . json_encode($laptop->set));
$secret = $laptop->cookies[$mark[0]] ?? '';
check(preg_match('/^[0-9a-f]{64}$/D', $secret) === 1, 'the mark is a random secret');
$kept = (string)file_get_contents($store);
check(strpos($kept, $secret) === false && strpos($kept, hash('sha256', $secret)) !== false,
      'the server keeps its hash only');
check(strpos(implode("\n", $laptop->headers), $secret . '&') === false
      && !preg_grep('/^Location:.*' . $secret . '/i', $laptop->headers), 'the mark is in no address');
$laptop->cookies = array_intersect_key($laptop->cookies, array_flip($mark));

// The stranger: 200 wrong passwords at once from 200 addresses, of which
// five are checked; the login is locked for every browser without a mark.
check(guesses_checked($port, array_map(function ($i) {
    return '203.0.113.' . ($i + 1);
}, range(0, 199))) <= FM_LOGIN_ONE_ADDRESS, 'his 200 guesses get no more checked than one address');
$until = (int)(json_decode(file_get_contents($store), true)['*login*']['locked_until'] ?? 0);
$lockPage = '/Too many failed logins: until ' . preg_quote(gmdate('Y-m-d H:i', $until), '/') . ' UTC no password is '
    . 'checked from a browser that has not logged in here before, so yours was not checked either\. A browser you '
    . 'logged in from here before logs in now, from any address\. In Brevanto Forms, the form&#039;s own settings '
    . '\(Take the code, step Admin Page\) set this login&#039;s user name and password, and Form Installation '
    . 'Maintenance downloads the submissions without this page\./';

// Her phone, a browser that never logged in, on an address that never
// failed: her right password, and then her typo, are told that the login
// is locked and her password was not checked, and what she can do.
foreach (['secret' => 'her right password', 'secrte' => 'her typo'] as $password => $what) {
    [$status, $body] = log_in($port, new Browser(), '198.51.100.60', $password);
    $told = $status === 429 && preg_match($lockPage, $body) === 1 && strpos($body, 'not correct') === false
        && strpos($body, 'no login failed') === false;
    check($told, "$what from a new browser is told the truth ($status)" . ($told ? '' : ": $body"));
}

// Her laptop gets in from an address he guessed from, and a mark a sibling
// host tossed in before hers changes nothing; her page tells her of every
// guess: how many were checked, how many refused unchecked, from where, when.
$laptop->tossed = $mark[0] . '=' . str_repeat('ab', 32) . '; ';
check_equal(303, log_in($port, $laptop, '203.0.113.5', 'secret')[0], 'her laptop gets in during his lock');
$laptop->tossed = '';
[, $page] = request($port, $laptop, '203.0.113.5', 'GET', 'bvn_adminpage=disp');
check(preg_match('/<div id="bvn_admin_notice" role="alert">Since the last login, 202 logins failed: 5 passwords were '
                 . 'checked and wrong, 197 were refused unchecked while the login was locked\. From 20 addresses: '
                 . '(203\.0\.113\.\d+, ){19}203\.0\.113\.\d+, and 182 logins from other addresses; (on|between) '
                 . '[0-9: -]+ UTC\. If it was not you, choose a new password\./', $page) === 1
      && strpos($page, 'the page') !== false, 'her page tells her of his guesses: ' . $page);
$log = (string)file_get_contents("$dir/log.txt");
check(strpos($log, 'login refused from 198.51.100.60') !== false && strpos($log, $secret) === false,
      'the log names the addresses, never the mark');
// (The laptop's session ends; the mark stays.)
$laptop->cookies = array_intersect_key($laptop->cookies, array_flip($mark));

// Over the next hours: each time the lock ends (its time moved back) he
// guesses again, which is checked and locks the login again; the owner
// comes in between with her laptop from the address he guessed from; her
// phone is told why, each time.
$owner = [];
$told = [];
foreach (range(1, 2) as $round) {
    $kept = json_decode(file_get_contents($store), true);
    foreach ($kept as $address => $entry) {
        if (isset($entry['locked_until'])) {
            $kept[$address]['locked_until'] = min((int)$entry['locked_until'], time() - 1);
        }
    }
    file_put_contents($store, json_encode($kept));
    $guess = log_in($port, new Browser(), "203.0.113.$round", "again$round")[0];
    $until = (int)(json_decode(file_get_contents($store), true)['*login*']['locked_until'] ?? 0);
    $owner["round $round, laptop"] = log_in($port, clone $laptop, '203.0.113.5', 'secret')[0];
    [$status, $body] = log_in($port, new Browser(), "198.51.100.$round", 'secret');
    $lockPage = '/Too many failed logins: until ' . preg_quote(gmdate('Y-m-d H:i', $until), '/') . ' UTC no password/';
    $told["round $round"] = [$guess, $until > time(), $status, preg_match($lockPage, $body)];
}
check_equal(array_fill_keys(array_keys($owner), 303), $owner, 'the owner gets in each time');
check_equal(array_fill_keys(array_keys($told), [403, true, 429, 1]), $told,
    'while each checked guess locks the login again for browsers without a mark, which are told why and till when');

// A mark no login gave passes nothing.
$forged = new Browser();
$forged->cookies = [$mark[0] => str_repeat('0', 64)];
check_equal(429, log_in($port, $forged, '203.0.113.5', 'secret')[0], 'a forged mark passes nothing');

// A mark taken from her browser has a budget of its own: five guesses.
$answers = [];
foreach (range(1, 6) as $guess) {
    $answers[] = log_in($port, clone $laptop, "192.0.2.$guess", "stolen$guess")[0];
}
check_equal([403, 403, 403, 403, 403, 429], $answers, 'a mark gets five passwords checked');

stop_server($server);
remove_tree($dir);
finish();
