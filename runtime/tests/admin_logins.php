<?php
// Logins to the administration page over HTTP (PHP's own server), where the
// browser keeps the cookies the answers set: a stranger who guesses from a
// few addresses, again each time the lock of the login ends, never keeps
// the owner out. Her browser that logged in before gets in from anywhere
// (also from an address he guessed from, behind one router with her);
// without it, an address that guessed is told what is going on.
require __DIR__ . '/processor_common.php';

function check_equal($expected, $actual, $what)
{
    check($expected === $actual, $what . ($expected === $actual ? '' : ': ' . json_encode($actual)));
}

$dir = make_temp_dir('bvn_admin_logins_');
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
    public function LogError($message) {}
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
[$server, $port] = serve_folder($dir);

// A browser: the cookies it keeps, by name.
class Browser
{
    public array $cookies = [];
    public array $set = [];
}

// [status, body] of a request of $browser from $from; the cookies the answer sets are kept.
function request(int $port, Browser $browser, string $from, string $method, string $query, array $post = []): array
{
    $headers = ["X-Test-From: $from", 'Connection: close'];
    if ($browser->cookies) {
        $headers[] = 'Cookie: ' . implode('; ', array_map(function ($name, $value) {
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

// The owner logs in from her laptop, and out again; the browser keeps the
// mark of its login.
$laptop = new Browser();
check_equal(303, log_in($port, $laptop, '198.51.100.50', 'secret')[0], 'the owner logs in');
$mark = array_values(array_filter(array_keys($laptop->set), function ($name) {
    return substr($name, -6) === '_known';
}));
check(count($mark) === 1 && stripos($laptop->set[$mark[0]], 'HttpOnly') !== false
      && stripos($laptop->set[$mark[0]], 'SameSite=Strict') !== false,
      'her browser gets a mark of the login that no script reads: ' . json_encode($laptop->set));
$laptop->cookies = array_intersect_key($laptop->cookies, array_flip($mark));

// The stranger: ten wrong passwords from five addresses lock the login.
$store = "$dir/formdata/contact-admin-logins.json";
$stranger = ['203.0.113.1', '203.0.113.2', '203.0.113.3', '203.0.113.4', '203.0.113.5'];
$refused = [];
for ($i = 0; $i < 10; $i++) {
    $refused[] = log_in($port, new Browser(), $stranger[$i % 5], "guess$i")[0];
}
check_equal(array_fill(0, 10, 403), $refused, 'his ten guesses are refused');

// Over the next hours: each time the lock ends (its time moved back) he
// guesses again, which locks the login again; the owner comes in between,
// with her laptop from the address he guessed from, and from her phone on
// an address that never failed; the phone behind his router is told why.
$owner = [];
$told = [];
foreach (range(1, 4) as $round) {
    $kept = json_decode(file_get_contents($store), true);
    foreach ($kept as $address => $entry) {
        $kept[$address]['locked_until'] = min((int)($entry['locked_until'] ?? 0), time() - 1);
    }
    file_put_contents($store, json_encode($kept));
    log_in($port, new Browser(), $stranger[$round - 1], "again$round");
    $locked = (int)(json_decode(file_get_contents($store), true)['*login*']['locked_until'] ?? 0);
    $owner["round $round, laptop"] = log_in($port, clone $laptop, '203.0.113.5', 'secret')[0];
    $owner["round $round, phone"] = log_in($port, new Browser(), "198.51.100.$round", 'secret')[0];
    [$status, $body] = log_in($port, new Browser(), '203.0.113.5', 'secret');
    $told["round $round"] = [$locked > time(), $status, preg_match('/Too many failed logins from other addresses: the login '
        . 'is locked until ' . preg_quote(gmdate('Y-m-d H:i', $locked), '/') . ' UTC\./', $body)];
}
check_equal(array_fill_keys(array_keys($owner), 303), $owner, 'the owner gets in each time');
check_equal(array_fill_keys(array_keys($told), [true, 429, 1]), $told,
    'while each guess locks the login again for the addresses that guessed, which are told why and till when');

// A mark no login gave passes nothing.
$forged = new Browser();
$forged->cookies = [$mark[0] => time() . '-0123456789abcdef-' . str_repeat('0', 64)];
check_equal(429, log_in($port, $forged, '203.0.113.5', 'secret')[0], 'a forged mark passes nothing');

stop_server($server);
remove_tree($dir);
finish();
