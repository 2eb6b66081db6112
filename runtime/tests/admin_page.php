<?php
// The administration page's handler in one process, request after request
// in one session: no login with an empty password, the idle end of a
// session, a post without the session that leaves the owner's alone, and
// where the page's token and jQuery's browser object go.
// (Logins, lockout, CSRF and downloads over HTTP: the end-to-end test.)
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['fm_gen_funcs.inc', 'fm_globaldata.inc', 'bvn_appCommand.inc', 'response-sender.inc',
                  'secure-file-maker.inc', 'adminpage_handler.inc', 'formdata-csvmaker.inc', 'make-tar.inc']);

class AdminProcessor
{
    public string $folder = '';
    public array $errors = [];
    public array $modules = [];

    public function GetFormName(): string { return 'contact'; }
    public function GetFormID(): string { return 'form-id'; }
    public function GetLoginSecret(): string { return 'the form\'s secret'; }
    public function GetFormFileFolder(): string { return $this->folder; }
    public function DecryptConfigValue($value): string { return (string)$value; }
    public function GetModulesWithMethod(string $method): array
    {
        return array_filter($this->modules, function ($module) use ($method) {
            return method_exists($module, $method);
        });
    }
    public function LogError(string $message): void { $this->errors[] = $message; }
    public function LogInfo(string $message): void {}
}

ini_set('session.save_path', bvn_temp_dir());
$_SERVER['SCRIPT_NAME'] = '/contact.php';

$GLOBALS['admin_cookie'] = null;
$GLOBALS['login_token'] = null;
$GLOBALS['other_cookies'] = [];

// One request of the same browser, which sends the session cookie it holds
// (none when $cookie is false), and the cookies pages of other ports or
// sibling hosts of the site set (other_cookies), and keeps the session
// cookie the answer sets (PHP sets the cookie when the request's session id
// is not the one it was sent); [status, body, whether the answer set the
// cookie]. The login page's token, which its form carries, is kept.
function admin_request(FM_AdminPageHandler $handler, string $method, array $get, array $post = [], bool $cookie = true): array
{
    $name = 'bvnadmin_' . substr(hash('sha256', 'contact|form-id'), 0, 16);
    if (session_status() === PHP_SESSION_ACTIVE) {
        session_write_close();
    }
    $held = $cookie ? $GLOBALS['admin_cookie'] : null;
    $_COOKIE = $GLOBALS['other_cookies'] + ($held === null ? [] : [$name => $held]);
    session_id($held ?? '');
    $_SERVER['REQUEST_METHOD'] = $method;
    $_SERVER['REMOTE_ADDR'] = $GLOBALS['remote_addr'] ?? '192.0.2.7';
    $_GET = $get;
    $_POST = $post;
    http_response_code(200);
    ob_start();
    $handler->HandleRequest();
    $set = session_id() !== '' && session_id() !== $held;
    if ($set) {
        $GLOBALS['admin_cookie'] = session_id();
    }
    $body = ob_get_clean();
    if ($cookie && preg_match("/name='bvn_login_token' value='([0-9a-f-]+)'/", $body, $m)) {
        $GLOBALS['login_token'] = $m[1];
    }
    return [http_response_code(), $body, $set];
}

// The owner opens the login page and sends its form.
function log_in(FM_AdminPageHandler $handler, string $user, string $password): array
{
    admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
    return admin_request($handler, 'POST', ['bvn_adminpage' => 'disp'],
                         ['bvn_admin_user' => $user, 'bvn_admin_password' => $password,
                          'bvn_login_token' => (string)$GLOBALS['login_token']]);
}

function make_handler(string $user, string $password, AdminProcessor $processor): FM_AdminPageHandler
{
    $handler = new FM_AdminPageHandler();
    $handler->SetPageTemplate("<html><head><title>Admin</title></head><body><p id='page'>the page</p></body></html>");
    $handler->SetLogin($user, $password);
    $handler->SetLoginTemplate(file_get_contents(__DIR__ . '/../templates/admin_login_templ.html'));
    $handler->Init($processor);
    return $handler;
}

$processor = new AdminProcessor();
$processor->folder = bvn_temp_dir();

// A configuration without a password (or user) opens nothing, also not to an empty one.
foreach ([['admin', ''], ['', 'secret'], ['', '']] as [$user, $password]) {
    $handler = make_handler($user, $password, $processor);
    $started = microtime(true);
    [$status, $body] = log_in($handler, $user, $password);
    check_equal(403, $status, "no login with the user '$user' and the password '$password'");
    check(microtime(true) - $started >= 0.9, 'a failed login is answered after a pause');
    [, $body] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
    check(strpos($body, 'the page') === false, "the page stays closed ('$user', '$password')");
}
session_write_close();
$GLOBALS['admin_cookie'] = null;

// The session cookie is never read by scripts, never sent with a post
// another site starts, and over HTTPS never sent without it.
foreach (['on' => '1', 'off' => '0'] as $https => $secure) {
    $_SERVER['HTTPS'] = $https;
    admin_request(make_handler('admin', 'secret', $processor), 'GET', ['bvn_adminpage' => 'disp']);
    check_equal([$secure, '1', 'Lax', '1'], [ini_get('session.cookie_secure'), ini_get('session.cookie_httponly'),
                ini_get('session.cookie_samesite'), ini_get('session.use_strict_mode')],
                "session cookie settings with HTTPS $https");
}
unset($_SERVER['HTTPS']);

// A session ends after thirty idle minutes.
$handler = make_handler('admin', 'secret', $processor);
[$status] = log_in($handler, 'admin', 'secret');
check_equal(303, $status, 'the login is accepted');
[$status, $body] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
check(strpos($body, 'the page') !== false, 'the page after the login');
$_SESSION['bvn_admin_contact']['last_seen'] = time() - 29 * 60;
[, $body] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
check(strpos($body, 'the page') !== false, 'still open after 29 idle minutes');
$_SESSION['bvn_admin_contact']['last_seen'] = time() - 31 * 60;
[$status, $body] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
check(strpos($body, 'the page') === false && strpos($body, 'bvn_admin_password') !== false,
      'the login page after 31 idle minutes');
check(!isset($_SESSION['bvn_admin_contact']), 'the ended session holds no login');

// Another site's page posts to the administration page by script: the post
// carries no session cookie, gets the login page, and its answer sets none,
// so the owner's session stays.
[$status] = log_in($handler, 'admin', 'secret');
check_equal(303, $status, 'the owner logs in again');
$owner = $GLOBALS['admin_cookie'];
foreach (['POST' => ['bvn_adminpage' => 'csv'], 'GET' => ['bvn_adminpage' => 'disp']] as $method => $get) {
    [, $body, $set] = admin_request($handler, $method, $get, $method === 'POST' ? ['attachments' => 'yes'] : [], false);
    check(strpos($body, 'bvn_admin_password') !== false, "a $method without the session gets the login page");
    check(!$set, "the answer to a $method without the session sets no cookie");
}
check_equal($owner, $GLOBALS['admin_cookie'], 'the owner\'s browser keeps its session cookie');
[, $body] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
check(strpos($body, 'the page') !== false, 'and the owner is still logged in');

// Another site's script posts wrong passwords to the login (no click, no
// cookie): each gets the login page, no password is tried and nothing
// counts against the address, so the owner still logs in.
$GLOBALS['admin_cookie'] = null;
$throttled = new AdminProcessor();
$throttled->folder = bvn_temp_dir() . '/throttled';
mkdir($throttled->folder);
$handler = make_handler('admin', 'secret', $throttled);
for ($i = 0; $i < 6; $i++) {
    [$status, $body] = admin_request($handler, 'POST', ['bvn_adminpage' => 'disp'],
                                     ['bvn_admin_user' => 'admin', 'bvn_admin_password' => "guess$i"], false);
    check($status === 403 && strpos($body, 'bvn_admin_password') !== false, "scripted wrong login $i gets the login page");
}
$with = ['bvn_admin_user' => 'admin', 'bvn_admin_password' => 'secret', 'bvn_login_token' => 'f' . str_repeat('0', 31)];
check_equal(403, admin_request($handler, 'POST', ['bvn_adminpage' => 'disp'], $with, false)[0],
            'a made-up login token without its cookie opens nothing');
check_equal(303, log_in($handler, 'admin', 'secret')[0], 'the owner logs in after the scripted posts');
session_write_close();

// A page of another port or a sibling host of the site can set any cookie
// the owner's browser then sends (cookies ignore ports), the login page's
// own name on a longer path among them; its script posts wrong passwords
// with a token of its own making, or one made for another address: none
// counts as a login, and the owner's login page still logs her in.
$GLOBALS['admin_cookie'] = null;
$sibling = new AdminProcessor();
$sibling->folder = bvn_temp_dir() . '/sibling';
mkdir($sibling->folder);
$handler = make_handler('admin', 'secret', $sibling);
$loginName = 'bvnlogin_' . substr(hash('sha256', 'contact|form-id'), 0, 16);
$GLOBALS['other_cookies'] = [$loginName => str_repeat('a', 32), 'bvn_login_token' => str_repeat('a', 32)];
$GLOBALS['remote_addr'] = '198.51.100.9';
admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
$elsewhere = (string)$GLOBALS['login_token'];
unset($GLOBALS['remote_addr']);
foreach ([str_repeat('a', 32), time() . '-' . str_repeat('0', 16) . '-' . str_repeat('0', 64), $elsewhere] as $i => $token) {
    for ($n = 0; $n < 2; $n++) {
        [$status] = admin_request($handler, 'POST', ['bvn_adminpage' => 'disp'],
            ['bvn_admin_user' => 'admin', 'bvn_admin_password' => "guess$i$n", 'bvn_login_token' => $token], false);
        check_equal(403, $status, "a sibling page's scripted login $i.$n is refused");
    }
}
check(!in_array('Administration page: failed login from 192.0.2.7', $sibling->errors, true),
      'and counts as no failed login: ' . json_encode($sibling->errors));
check_equal(303, log_in($handler, 'admin', 'secret')[0], 'the owner logs in after the sibling page\'s posts');
$GLOBALS['other_cookies'] = [];

// "Include file uploads" with too little room for the archive in the
// temporary folder: the owner gets the page again, which tells what
// happened and what she can do; a reload of it tells nothing again.
session_write_close();
$GLOBALS['admin_cookie'] = null;
$GLOBALS['other_cookies'] = [];
$tight = new AdminProcessor();
$tight->folder = bvn_temp_dir() . '/tight';
mkdir($tight->folder . '/uploads', 0777, true);
$stored = FM_FormDataFiles::MakeStoredUploadName('scan.pdf');
file_put_contents($tight->folder . '/uploads/' . $stored, random_bytes(64 << 10));
file_put_contents($tight->folder . '/contact.csv', "name,file\r\nAnn,$stored\r\n");
$maker = new FM_FormDataCSVMaker(0);
$maker->Init($tight);
$tight->modules = [$maker];
$handler = make_handler('admin', 'secret', $tight);
log_in($handler, 'admin', 'secret');
[, $page] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
preg_match("/name='bvn_admin_token' content='([^']+)'/", $page, $m);
session_write_close();
$told = with_file_limit(16 << 10, function () use ($handler, $m) {
    [$status, $body] = admin_request($handler, 'POST', ['bvn_adminpage' => 'csv'],
                                     ['attachments' => 'yes', 'bvn_token' => $m[1] ?? '']);
    [, $page] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
    [, $again] = admin_request($handler, 'GET', ['bvn_adminpage' => 'disp']);
    $notice = preg_match('~<body><div id="bvn_admin_notice" role="alert">(.*?)</div><p id=\'page\'>the page</p>~s', $page, $n)
        ? html_entity_decode($n[1]) : '';
    echo "the owner was told: $notice\n";
    return $status === 303 && strpos($body, 'ustar') === false
        && strpos($notice, 'could not be made, and nothing was sent: the archive could not be written') !== false
        && strpos($notice, 'download the submissions without "Include file uploads"') !== false
        && strpos($notice, '"Download data file"') !== false
        && strpos($again, 'bvn_admin_notice') === false && strpos($again, 'the page') !== false;
});
check($told, 'a download that cannot be made brings the owner back to the page, which tells why and what to do');
session_write_close();

// Wrong passwords from many addresses, none of them enough to lock its own
// address out: they spend the login's one budget, five as from one address,
// and then lock the login for every browser that has not logged in here
// before, whatever its address; the page says so, till when, that the
// password was not checked, and what the owner can do. (Her browser that
// logged in before, and what her login tells her: admin_logins.php.)
$GLOBALS['admin_cookie'] = null;
$guessed = new AdminProcessor();
$guessed->folder = bvn_temp_dir() . '/guessed';
mkdir($guessed->folder);
$handler = make_handler('admin', 'secret', $guessed);
$answers = [];
foreach (range(1, 5) as $host) {
    $GLOBALS['remote_addr'] = "203.0.113.$host";
    foreach ([1, 2] as $guess) {
        $answers[] = log_in($handler, 'admin', "guess$host.$guess")[0];
    }
}
check_equal(array_merge(array_fill(0, 5, 403), array_fill(0, 5, 429)), $answers,
            'of ten wrong passwords from five addresses five are checked');
$store = $guessed->folder . '/contact-admin-logins.json';
$until = (int)(json_decode(file_get_contents($store), true)['*login*']['locked_until'] ?? 0);
check($until > time(), 'the login is locked for a while');
$lockPage = '/Too many failed logins: until ' . preg_quote(gmdate('Y-m-d H:i', $until), '/') . ' UTC no password is '
    . 'checked from a browser that has not logged in here before, so yours was not checked either\. A browser you '
    . 'logged in from here before logs in now, from any address\. In Brevanto Forms, the form&#039;s own settings '
    . '\(Take the code, step Admin Page\) set this login&#039;s user name and password/';
foreach (['203.0.113.1' => 'an address that failed', '203.0.113.99' => 'an address that never failed'] as $from => $what) {
    $GLOBALS['remote_addr'] = $from;
    [$status, $body] = log_in($handler, 'admin', 'secret');
    check($status === 429 && preg_match($lockPage, $body) === 1 && strpos($body, 'not correct') === false,
          "the right password from $what and a new browser is not checked while the login is locked, "
          . "and the page says so ($status): " . $body);
}
unset($GLOBALS['remote_addr']);
session_write_close();

// A notice stands below the page's top bar (as the generator writes the
// page), where the page's own text starts; at the top of a page without one.
$box = '<div id="bvn_admin_notice" role="alert">a &lt;b&gt;<br />' . "\n" . 'c</div>';
$generated = (string)file_get_contents(__DIR__ . '/../../codegen/tests/data/scriptgen/admin/admin_page_top_bar_only.html');
check(strpos($generated, "<div id='topbar'>") !== false, 'the generated page has its top bar');
foreach ([
    [$generated, "</div>\r\n      </div>" . $box],
    ["<html><body class='x'><div id=\"topbar\"><div>t</div><div>u</div></div><h2>Data</h2>", '</div></div>' . $box . '<h2>Data'],
    ["<body class='x'><p>x</p>", "<body class='x'>" . $box . '<p>x'],
    ['<p>x</p>', $box . '<p>x</p>'],
] as [$page, $expected]) {
    $shown = FM_AdminPageHandler::PageWithNotice($page, "a <b>\nc");
    check(strpos($shown, $expected) !== false && substr_count($shown, 'bvn_admin_notice') === 1,
          'the notice stands where the page\'s text starts: ' . substr($shown, -300));
}

// The token goes into each form that posts, the head and the logout link;
// the browser object goes before the first script block of the page's own.
$page = "<html><head><title>t</title><script src='jquery.js'></script>\n<script type='text/javascript'>a();</script>"
      . "<script>b();</script></head><body><a href='?bvn_adminpage=disp&amp;bvn_logout=yes'>Logout</a>"
      . "<form id='f1' action='?bvn_adminpage=csv' method='post'></form><form id='f2' method=\"POST\"></form>"
      . "<form id='f3' action='x' method='get'></form><form id='f4'></form></body></html>";
$out = FM_AdminPageHandler::PageWithToken($page, 'abc123');
$hidden = "<input type='hidden' name='bvn_token' value='abc123'/>";
check(strpos($out, "method='post'>$hidden</form>") !== false && strpos($out, "method=\"POST\">$hidden</form>") !== false,
      'both forms that post carry the token');
check(substr_count($out, $hidden) === 2, 'forms that do not post carry none');
check(strpos($out, "href='?bvn_adminpage=disp&amp;bvn_logout=yes&amp;bvn_token=abc123'") !== false, 'the logout link carries it');
check(strpos($out, "<head><meta name='bvn_admin_token' content='abc123'/>") !== false, 'the head carries it');
$guard = strpos($out, 'jQuery.browser = ');
check($guard !== false && $guard > strpos($out, "src='jquery.js'") && $guard < strpos($out, 'a();')
      && substr_count($out, 'jQuery.browser = ') === 1, 'the browser object comes after jQuery and before the first block');

bvn_finish();
