<?php
// The processor behind a pool of several php-fpm workers, as most hosts run
// it, spoken to over FastCGI: posts of one step that arrive together are
// handled by workers at the same moment, each with its own locks. Skipped
// (77) where php-fpm is not installed.
//
// A pair of posts of the last step of one submission (the same Confirm, the
// same Send of the last page, a double click or a client that retries)
// ends with both answered, the submission stored and mailed once; no pair
// holds its workers.

require __DIR__ . '/processor_common.php';

function fpm_binary()
{
    foreach (array_merge(explode(':', (string)getenv('PATH')), ['/usr/sbin', '/usr/local/sbin']) as $dir) {
        foreach (glob(rtrim($dir, '/') . '/php-fpm*') ?: [] as $file) {
            if (is_file($file) && is_executable($file)) {
                return $file;
            }
        }
    }
    return '';
}

$fpm = fpm_binary();
if ($fpm === '') {
    echo "skipped: php-fpm is not installed\n";
    exit(77);
}

// ---- a FastCGI client ----

function fcgi_record($type, $content)
{
    $length = strlen($content);
    $padding = (8 - $length % 8) % 8;
    return pack('CCnnCC', 1, $type, 1, $length, $padding, 0) . $content . str_repeat("\0", $padding);
}

function fcgi_pairs(array $params)
{
    $text = '';
    foreach ($params as $name => $value) {
        foreach ([strlen($name), strlen($value)] as $length) {
            $text .= $length < 128 ? chr($length) : pack('N', $length | 0x80000000);
        }
        $text .= $name . $value;
    }
    return $text;
}

// The records of one request, split into all but its last record and the
// last, so that several requests can be released together.
// $query: the address's query; $cookie: the Cookie header's value.
function fcgi_records($script, $method, array $post, $agent, $query = '', $cookie = '')
{
    $body = http_build_query($post);
    $params = [
        'GATEWAY_INTERFACE' => 'CGI/1.1', 'SERVER_PROTOCOL' => 'HTTP/1.1', 'REQUEST_METHOD' => $method,
        'SCRIPT_FILENAME' => $script, 'SCRIPT_NAME' => '/' . basename($script),
        'REQUEST_URI' => '/' . basename($script) . ($query === '' ? '' : "?$query"),
        'QUERY_STRING' => $query, 'DOCUMENT_ROOT' => dirname($script), 'SERVER_NAME' => 'localhost', 'SERVER_PORT' => '80',
        'HTTP_HOST' => 'localhost', 'REMOTE_ADDR' => '198.51.100.30', 'HTTP_USER_AGENT' => $agent,
        'CONTENT_TYPE' => 'application/x-www-form-urlencoded', 'CONTENT_LENGTH' => (string)strlen($body),
    ] + ($cookie === '' ? [] : ['HTTP_COOKIE' => $cookie]);
    $head = fcgi_record(1, pack('nCxxxxx', 1, 0)) . fcgi_record(4, fcgi_pairs($params)) . fcgi_record(4, '');
    foreach (str_split($body, 8192) as $chunk) {
        if ($chunk !== '') {
            $head .= fcgi_record(5, $chunk);
        }
    }
    return [$head, fcgi_record(5, '')];
}

// Sends a request but its last record; returns the connection.
function fcgi_open($socket, array $records)
{
    $conn = stream_socket_client('unix://' . $socket, $errno, $error, 10);
    if ($conn === false) {
        throw new RuntimeException("cannot reach php-fpm: $error");
    }
    fwrite($conn, $records[0]);
    return $conn;
}

// Reads the answer until the request ends or $deadline (microtime) passes;
// [status, body], status 0 when no answer came in time.
function fcgi_read($conn, $deadline)
{
    $out = '';
    $buffer = '';
    $ended = false;
    stream_set_blocking($conn, false);
    while (!$ended && microtime(true) < $deadline) {
        $read = [$conn];
        $write = $except = null;
        if (@stream_select($read, $write, $except, 0, 200000) < 1) {
            continue;
        }
        $chunk = fread($conn, 65536);
        if ($chunk === '' || $chunk === false) {
            if (feof($conn)) {
                break;
            }
            continue;
        }
        $buffer .= $chunk;
        while (strlen($buffer) >= 8) {
            $head = unpack('Cversion/Ctype/nid/nlength/Cpadding', $buffer);
            $size = 8 + $head['length'] + $head['padding'];
            if (strlen($buffer) < $size) {
                break;
            }
            if ($head['type'] === 6) {
                $out .= substr($buffer, 8, $head['length']);
            } elseif ($head['type'] === 3) {
                $ended = true;
            }
            $buffer = substr($buffer, $size);
        }
    }
    fclose($conn);
    if (!$ended) {
        return [0, ''];
    }
    [$head, $body] = array_pad(explode("\r\n\r\n", $out, 2), 2, '');
    $status = preg_match('/^Status: (\d{3})/mi', $head, $m) ? (int)$m[1] : 200;
    return [$status, $body];
}

// Requests released together: each gets its last record in one go once all
// are under way. [[status, body], ...] in the order given.
function fcgi_together($socket, array $requests, $seconds = 60)
{
    $conns = [];
    foreach ($requests as $records) {
        $conns[] = fcgi_open($socket, $records);
    }
    foreach ($conns as $i => $conn) {
        fwrite($conn, $requests[$i][1]);
    }
    $deadline = microtime(true) + $seconds;
    return array_map(function ($conn) use ($deadline) {
        return fcgi_read($conn, $deadline);
    }, $conns);
}

function fcgi($socket, $script, $method, array $post = [], $query = '', $cookie = '')
{
    return fcgi_together($socket, [fcgi_records($script, $method, $post, AGENT, $query, $cookie)])[0];
}

const AGENT = 'Mozilla/5.0 (X11; Linux x86_64) Chrome/131.0';

// ---- the pool ----

// A pool of $workers static workers of its own over $dir: sessions, mails
// and its log stay there. Returns [process, socket].
function start_pool($fpm, $dir, $workers)
{
    @mkdir("$dir/sessions", 0700);
    @mkdir("$dir/mails", 0700);
    $sendmail = PHP_BINARY . ' ' . __DIR__ . '/mail_store.php';
    $conf = "[global]\npid = $dir/fpm.pid\nerror_log = $dir/fpm.log\ndaemonize = no\n\n[forms]\n"
        . "listen = $dir/fpm.sock\npm = static\npm.max_children = $workers\nclear_env = yes\n"
        . "env[BVN_MAIL_DIR] = $dir/mails\n"
        . "php_admin_value[session.save_path] = $dir/sessions\n"
        . "php_admin_value[sendmail_path] = \"$sendmail\"\n"
        . "php_admin_value[display_errors] = Off\nphp_admin_value[log_errors] = On\n"
        . "php_admin_value[error_log] = $dir/php-errors.log\n";
    file_put_contents("$dir/fpm.conf", $conf);
    $null = ['file', '/dev/null', 'w'];
    $proc = proc_open([$fpm, '--nodaemonize', '--allow-to-run-as-root', '--fpm-config', "$dir/fpm.conf"],
        [0 => ['pipe', 'r'], 1 => $null, 2 => $null], $pipes);
    for ($i = 0; $i < 200 && !file_exists("$dir/fpm.sock"); $i++) {
        usleep(50000);
    }
    return [$proc, "$dir/fpm.sock"];
}

// Ends the pool and every worker it has, a worker that hangs among them.
function stop_pool(array $pool)
{
    $status = proc_get_status($pool[0]);
    if ($status['running']) {
        posix_kill($status['pid'], SIGTERM);
        for ($i = 0; $i < 100 && proc_get_status($pool[0])['running']; $i++) {
            usleep(50000);
        }
        if (proc_get_status($pool[0])['running']) {
            posix_kill($status['pid'], SIGKILL);
        }
    }
    proc_close($pool[0]);
}

// ---- the form: three pages, a data file and a mail to the owner, with or
// without a confirmation page ----

$lib = build_library(array_merge(['confirmpage.inc', 'formdata-csvmaker.inc'], library_order()));

function survey_form($dir, $lib, $confirm)
{
    copy_tree(BVN_GENERATIONS_DIR . '/three_pages', $dir);
    file_put_contents("$dir/includes/survey-lib.php", $lib);
    file_put_contents("$dir/templ/survey_thank_u.txt", "<p id='thanks'>Thank you, %name%.</p>");
    file_put_contents("$dir/templ/survey_email_body.txt", '<p>%name% %details% %comments%</p>');
    $script = "$dir/survey.php";
    $extra = "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);\n"
        . "\$csv = new FM_FormDataCSVMaker(0);\n\$csv->AddCSVVariable(['name', 'details', 'comments']);\n"
        . "\$formproc_obj->addModule(\$csv);\n";
    if ($confirm) {
        $extra .= "\$confirmpage = new FM_ConfirmPage('<h2>Check</h2><p>%name%</p>%_bvn_confirm_button_%');\n"
            . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirmed'/>\",'','');\n"
            . "\$formproc_obj->addModule(\$confirmpage);\n";
    }
    $config = str_replace('$formproc_obj->addModule($data_email_sender);', $extra, file_get_contents($script));
    $config = str_replace('$formproc_obj->EnableLogging(false);',
        "\$formproc_obj->EnableLogging(false);\n\$formproc_obj->setFormFileFolder('formdata');", $config);
    file_put_contents($script, $config);
    return $script;
}

// What a page's form posts besides its fields: the form id, the copy key
// and the submission key it carries.
function carried($html)
{
    [$idVar, $idValue] = form_id_pair($html);
    return [$idVar => $idValue, '{TRAP_INPUT}' => '', 'bvn_form_copy' => form_copy($html),
            'bvn_submission_key' => submission_key($html)];
}

function data_rows($dir)
{
    $files = glob("$dir/formdata/*.csv") ?: [];
    $rows = [];
    foreach ($files as $file) {
        foreach (array_slice(file($file, FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES), 1) as $line) {
            $rows[] = $line;
        }
    }
    return $rows;
}

// Fills the pages of the survey for $name through the pool; returns the
// last page shown (the confirmation page, or the third page).
function fill_survey($socket, $script, $name, $confirm)
{
    [, $page] = fcgi($socket, $script, 'GET');
    [, $page] = fcgi($socket, $script, 'POST', carried($page) + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '0',
        'name' => $name, 'email' => 'v@example.com']);
    [, $page] = fcgi($socket, $script, 'POST', carried($page) + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '1',
        'more' => 'on', 'details' => "details of $name"]);
    if (!$confirm) {
        return $page;
    }
    [, $page] = fcgi($socket, $script, 'POST', carried($page) + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '2',
        'comments' => "comments of $name", 'Submit' => 'Send']);
    return $page;
}

$rounds = 6;
foreach (['Confirm' => true, 'Send of the last page' => false] as $what => $confirm) {
    $dir = make_temp_dir('bvn_fpm_');
    $script = survey_form("$dir/site", $lib, $confirm);
    $pool = start_pool($fpm, $dir, 4);
    check(file_exists($pool[1]), "php-fpm listens ($what)");
    $answers = [];
    $hung = 0;
    for ($round = 0; $round < $rounds; $round++) {
        $name = "Visitor $round";
        $page = fill_survey($pool[1], $script, $name, $confirm);
        $post = carried($page) + ($confirm ? ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirmed']
            : ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '2', 'comments' => "comments of $name", 'Submit' => 'Send']);
        $records = fcgi_records($script, 'POST', $post, AGENT);
        $pair = fcgi_together($pool[1], [$records, $records]);
        foreach ($pair as [$status, $body]) {
            if ($status === 0) {
                $hung++;
            }
            $answers[] = preg_match("/<p id='thanks'>([^<]*)<\/p>/", $body, $m) ? $m[1] : "status $status";
        }
        if ($hung > 0) {
            // The workers are held for good: a new pool for the next round.
            stop_pool($pool);
            $pool = start_pool($fpm, $dir, 4);
        }
    }
    stop_pool($pool);
    check($hung === 0, "two {$what}s at once hold no worker: $hung of " . (2 * $rounds) . ' posts got no answer');
    $expected = [];
    for ($round = 0; $round < $rounds; $round++) {
        $expected[] = "Thank you, Visitor $round.";
        $expected[] = "Thank you, Visitor $round.";
    }
    check($answers === $expected, "both {$what}s of a pair get her thank-you page: " . json_encode($answers));
    $rows = data_rows("$dir/site");
    sort($rows);
    $names = array_map(function ($row) {
        return preg_match('/^"?(Visitor \d+)/', $row, $m) ? $m[1] : $row;
    }, $rows);
    $want = [];
    for ($round = 0; $round < $rounds; $round++) {
        $want[] = "Visitor $round";
    }
    check($names === $want, "each submission is stored once ($what): " . json_encode($rows));
    $mailed = array_map(function ($mail) {
        return preg_match('/Visitor \d+/', $mail['body'], $m) ? $m[0] : '?';
    }, bvn_stored_mails("$dir/mails"));
    sort($mailed);
    check($mailed === $want, "each submission is mailed once ($what): " . json_encode($mailed));
    check(preg_grep('/details of Visitor \d+/', $rows) == $rows, "the rows hold the second page ($what)");
    // The sessions of the submissions' pages went with them: no page of
    // theirs goes on as if nothing was sent.
    $left = glob("$dir/sessions/sess_*") ?: [];
    check($left === [], "no session of a sent submission is left ($what): " . count($left));
    $errors = @file_get_contents("$dir/php-errors.log");
    check($errors === false || trim($errors) === '', "no PHP error ($what): " . $errors);
    remove_tree($dir);
}

// ---- two Sends at once of a page with a captcha, towards the confirmation
// page, from a browser with its mark: both get the confirmation page, never
// "The code does not match", and the one shown last is sent once ----

$captchaLib = build_library(array_merge(['confirmpage.inc', 'captcha-validator.inc', 'captcha-creator.inc'], library_order()));
$dir = make_temp_dir('bvn_fpm_captcha_');
copy_tree(BVN_GENERATIONS_DIR . '/processing_multi', "$dir/site");
file_put_contents("$dir/site/includes/order-lib.php", $captchaLib);
file_put_contents("$dir/site/templ/order_thank_u.txt", "<p id='thanks'>Thank you, %name%.</p>");
file_put_contents("$dir/site/templ/order_email_body.txt", '<p>%name%</p>');
$template = "$dir/site/templ/order_form_page_0.txt";
file_put_contents($template, str_replace('</form>', "<img src='%bvn_self_script%&amp;bvn_get_captcha=1&amp;"
    . "bvn_captcha_k=%_bvn_form_page_session_id_%'/><input type='text' name='bvn_captcha_c'/>"
    . "<input type='hidden' name='bvn_captcha_c_k' value='%_bvn_form_page_session_id_%'/></form>", file_get_contents($template)));
$script = "$dir/site/order.php";
$config = str_replace('$formproc_obj->addModule($data_email_sender);', "\$data_email_sender->AddToAddr('owner@example.com');\n"
    . "\$formproc_obj->addModule(\$data_email_sender);\n\$bvn_captcha = new FM_CaptchaCreator('c');\n"
    . "\$formproc_obj->addModule(\$bvn_captcha);\n"
    . "\$confirmpage = new FM_ConfirmPage('<p id=\"review\">%name%</p>%_bvn_confirm_button_%');\n"
    . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirm'/>\",'','');\n"
    . "\$formproc_obj->addModule(\$confirmpage);\n", file_get_contents($script));
$config = str_replace('$formproc_obj->ProcessForm();', "\$bvn_captcha->SetValidator(\$validator);\n"
    . "\$bvn_captcha->SetConfirmPage(\$confirmpage);\n\$formproc_obj->ProcessForm();", $config);
file_put_contents($script, $config);
$pool = start_pool($fpm, $dir, 4);
check(file_exists($pool[1]), 'php-fpm listens (captcha)');
$answers = [];
$confirmed = [];
for ($round = 0; $round < $rounds; $round++) {
    $cookie = 'bvn_form_browser=' . bin2hex(random_bytes(16));
    [, $page] = fcgi($pool[1], $script, 'GET', [], '', $cookie);
    preg_match("/<img src='[^'?]*\\?([^']*)'/", $page, $m);
    fcgi($pool[1], $script, 'GET', [], html_entity_decode($m[1] ?? '', ENT_QUOTES), $cookie);
    $key = preg_match("/name='bvn_captcha_c_k' value='([0-9a-f]{32})'/", $page, $m) ? $m[1] : '';
    $code = captcha_code("$dir/sessions", $key);
    $name = "Visitor $round";
    $post = carried($page) + ['bvn_form_submitted' => 'yes', 'name' => $name, 'email' => 'v@example.com',
                              'bvn_captcha_c_k' => $key, 'bvn_captcha_c' => $code];
    $records = fcgi_records($script, 'POST', $post, AGENT, '', $cookie);
    $pair = fcgi_together($pool[1], [$records, $records]);
    foreach ($pair as [$status, $body]) {
        $answers[] = preg_match('/<p id="review">([^<]*)<\/p>/', $body, $m) ? $m[1]
            : (strpos($body, 'The code does not match') !== false ? 'the code does not match' : "status $status");
    }
    [, $page] = fcgi($pool[1], $script, 'POST', carried($pair[1][1]) + ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirm'],
        '', $cookie);
    $confirmed[] = preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : $page;
}
stop_pool($pool);
$expected = [];
$want = [];
for ($round = 0; $round < $rounds; $round++) {
    array_push($expected, "Visitor $round", "Visitor $round");
    $want[] = "Visitor $round";
}
check($answers === $expected, 'both Sends of a pair get the confirmation page (captcha): ' . json_encode($answers));
check($confirmed === array_map(function ($name) {
    return "Thank you, $name.";
}, $want), 'the confirmation shown last is sent (captcha): ' . json_encode($confirmed));
$mailed = array_map(function ($mail) {
    return preg_match('/Visitor \d+/', $mail['body'], $m) ? $m[0] : '?';
}, bvn_stored_mails("$dir/mails"));
sort($mailed);
check($mailed === $want, 'each submission is mailed once (captcha): ' . json_encode($mailed));
$errors = @file_get_contents("$dir/php-errors.log");
check($errors === false || trim($errors) === '', 'no PHP error (captcha): ' . $errors);
remove_tree($dir);

finish();
