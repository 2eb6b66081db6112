<?php
// Shared helpers of the processor tests: building a form library the way the
// generator concatenates it, running one request in a child PHP process, and
// a minimal check/report.

require_once __DIR__ . '/mail_reader.inc';

const BVN_RUNTIME_DIR = __DIR__ . '/..';
const BVN_GENERATIONS_DIR = __DIR__ . '/../../codegen/tests/data/scriptgen/generations';

$GLOBALS['bvn_failures'] = 0;

function check($condition, $what)
{
    if ($condition) {
        echo "ok   - $what\n";
    } else {
        $GLOBALS['bvn_failures']++;
        echo "FAIL - $what\n";
    }
}

function finish()
{
    if ($GLOBALS['bvn_failures'] > 0) {
        echo $GLOBALS['bvn_failures'] . " check(s) failed\n";
        exit(1);
    }
    echo "all checks passed\n";
    exit(0);
}

// Library file names in the order the generator requests them for a form
// with a validator, a form mail and a thank-you page (single-script style).
function library_order()
{
    return [
        'formvalidator.inc', 'pear/PEAR.php', 'pear/Mail.php', 'pear/Mail/RFC822.php', 'pear/Mail_Mime/mime.php',
        'pear/Mail_Mime/mimePart.php', 'pear/Mail/mail.php', 'mailer.inc', 'composed-mail-sender.inc',
        'formdata-sender.inc', 'thankyoupage.inc', 'fm_gen_funcs.inc', 'fm_element_info.inc', 'fm_config.inc',
        'fm_globaldata.inc', 'fm_logger.inc', 'fm_error_handler.inc', 'fm_formfiller.inc', 'fm_formvar_mx.inc',
        'fm_formpage_renderer.inc', 'fm_security_monitor.inc', 'fm_module.inc', 'fm_pagemerger.inc',
        'fm_extension_module.inc', 'bvn_appCommand.inc', 'response-sender.inc', 'formproc.inc',
        'secure-file-maker.inc', 'pear/encr-lib.php', 'reffile-dispatcher.inc', 'form-page-display-module.inc',
    ];
}

// The generator's concatenation: each file without its opening tag and closing tag, joined by line breaks.
function build_library(array $names)
{
    $parts = [];
    foreach ($names as $name) {
        $path = BVN_RUNTIME_DIR . '/formproc/' . $name;
        $code = file_get_contents($path);
        if ($code === false) {
            throw new RuntimeException("missing library file $name");
        }
        $code = preg_replace('/^\s*<\?php/i', '', $code, 1);
        $code = preg_replace('/\?>\s*$/', '', rtrim($code));
        $parts[] = $code;
    }
    return "<?php\n" . implode("\n", $parts) . "\n?>";
}

function make_temp_dir($prefix)
{
    $dir = sys_get_temp_dir() . '/' . $prefix . bin2hex(random_bytes(6));
    mkdir($dir, 0700, true);
    return $dir;
}

function copy_tree($from, $to)
{
    @mkdir($to, 0700, true);
    foreach (scandir($from) as $entry) {
        if ($entry === '.' || $entry === '..') {
            continue;
        }
        if (is_dir("$from/$entry")) {
            copy_tree("$from/$entry", "$to/$entry");
        } else {
            copy("$from/$entry", "$to/$entry");
        }
    }
}

function remove_tree($dir)
{
    if (!is_dir($dir)) {
        return;
    }
    foreach (scandir($dir) as $entry) {
        if ($entry === '.' || $entry === '..') {
            continue;
        }
        is_dir("$dir/$entry") && !is_link("$dir/$entry") ? remove_tree("$dir/$entry") : unlink("$dir/$entry");
    }
    rmdir($dir);
}

// Runs $script as a web request in a child process; returns [status, headers, body].
// $extra: session_dir and session_id (sent back as the session cookie,
// unless cookie is false: a browser that refuses cookies), cookies (name => value: the
// other cookies the browser sends), remote_addr, server (more $_SERVER
// entries: request headers), and mail_dir, where the mails the request sends
// are kept (read them with bvn_stored_mails); without it mails go nowhere,
// or to the command `sendmail` names (one that fails: mail is refused); and
// file_limit, the bytes no file the request writes may grow past (a full
// disk; mails are still stored); holds, points where the request stops
// until the test lets it go (hold_point).
function run_request($script, $method, array $get = [], array $post = [], array $extra = [])
{
    return finish_request(start_request($script, $method, $get, $post, $extra));
}

// The request of run_request started, for requests that run at the same
// time; finish_request waits for its answer.
function start_request($script, $method, array $get = [], array $post = [], array $extra = [])
{
    $request = [
        'script' => $script,
        'method' => $method,
        'get' => $get,
        'post' => $post,
        'session_dir' => isset($extra['session_dir']) ? $extra['session_dir'] : '',
        'session_id' => isset($extra['session_id']) ? $extra['session_id'] : '',
        'remote_addr' => isset($extra['remote_addr']) ? $extra['remote_addr'] : '198.51.100.20',
        'server' => isset($extra['server']) ? $extra['server'] : [],
        'cookie' => isset($extra['cookie']) ? (bool)$extra['cookie'] : true,
        'cookies' => isset($extra['cookies']) ? $extra['cookies'] : [],
        'holds' => [],
    ];
    foreach (isset($extra['holds']) ? $extra['holds'] : [] as $hold) {
        $request['holds'][$hold['point']] = $hold['base'];
    }
    if (isset($extra['file_limit'])) {
        $request['file_limit'] = (int)$extra['file_limit'];
    }
    $descriptors = [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['pipe', 'w']];
    $mailDir = isset($extra['mail_dir']) ? $extra['mail_dir'] : '';
    // The sink reads the mail: a command that does not may make mail() fail.
    $sendmail = $mailDir === '' ? 'cat >/dev/null' : PHP_BINARY . ' ' . __DIR__ . '/mail_store.php';
    $sendmail = isset($extra['sendmail']) ? $extra['sendmail'] : $sendmail;
    if (isset($extra['file_limit'])) {
        // Quoted: an ini value ends at an unquoted semicolon.
        $sendmail = '"ulimit -f unlimited; ' . $sendmail . '"';
    }
    $cmd = [PHP_BINARY, '-d', 'sendmail_path=' . $sendmail, '-d', 'display_errors=0', '-d', 'log_errors=0', __DIR__ . '/processor_runner.php'];
    $env = getenv();
    $env['BVN_MAIL_DIR'] = $mailDir;
    $proc = proc_open($cmd, $descriptors, $pipes, null, $env);
    fwrite($pipes[0], json_encode($request));
    fclose($pipes[0]);
    return [$proc, $pipes];
}

// A point of the processor (its Hold calls) where a request given it in
// 'holds' stops until release_hold: two requests at once then take the order
// the test forces, whatever the machine's load. The request tells that it
// stands there through a named pipe, and waits on another.
function hold_point($point)
{
    $base = make_temp_dir('bvn_hold_') . '/' . $point;
    posix_mkfifo("$base.reached", 0600);
    posix_mkfifo("$base.go", 0600);
    // Opened for reading and writing, the pipe's opening never waits.
    return ['point' => $point, 'base' => $base, 'reached' => fopen("$base.reached", 'r+')];
}

// Waits until the request stands at the point; with the request started
// ($started), returns false where it ends without coming there.
function wait_hold(array $hold, ?array $started = null)
{
    $read = [$hold['reached']];
    if ($started !== null) {
        $read[] = $started[1][1];
    }
    $ready = $read;
    $write = $except = [];
    while (stream_select($ready, $write, $except, null) === false) {
        $ready = $read;
    }
    $read = $ready;
    if (!in_array($hold['reached'], $read, true)) {
        return false;
    }
    return trim((string)fgets($hold['reached'])) === $hold['point'];
}

// Lets the request that stands at the point go on.
function release_hold(array $hold)
{
    fclose(fopen($hold['base'] . '.go', 'w'));
}

function drop_hold(array $hold)
{
    fclose($hold['reached']);
    remove_tree(dirname($hold['base']));
}

function finish_request(array $started)
{
    [$proc, $pipes] = $started;
    $out = stream_get_contents($pipes[1]);
    $err = stream_get_contents($pipes[2]);
    fclose($pipes[1]);
    fclose($pipes[2]);
    proc_close($proc);
    $result = json_decode($out, true);
    if (!is_array($result)) {
        return [0, [], 'runner failed: ' . $out . $err];
    }
    return [$result['status'], $result['headers'], empty($result['base64']) ? $result['body'] : base64_decode($result['body'])];
}

// PHP's built-in server over $dir on a free loopback port, for what only a
// real server shows (response headers, static files, PHP's own limits), with
// more ini settings ("post_max_size=1K"); stop it with stop_server. Returns
// [process, port].
function serve_folder($dir, array $ini = [])
{
    $socket = stream_socket_server('tcp://127.0.0.1:0');
    $port = (int)substr(strrchr(stream_socket_get_name($socket, false), ':'), 1);
    fclose($socket);
    $null = ['file', '/dev/null', 'w'];
    $command = [PHP_BINARY];
    foreach (array_merge(['sendmail_path=cat >/dev/null'], $ini) as $setting) {
        array_push($command, '-d', $setting);
    }
    array_push($command, '-S', "127.0.0.1:$port", '-t', $dir);
    $proc = proc_open($command, [0 => ['pipe', 'r'], 1 => $null, 2 => $null], $pipes);
    for ($i = 0; $i < 100 && @fsockopen('127.0.0.1', $port) === false; $i++) {
        usleep(50000);
    }
    return [$proc, $port];
}

function stop_server($proc)
{
    proc_terminate($proc);
    proc_close($proc);
}

// A GET (or, with a body, a POST: a form's unless the header lines name
// another Content-Type) through the server with request header lines;
// [status, [lower name => value], body].
function http_get($port, $path, array $headers = [], $post = null)
{
    $options = ['header' => implode("\r\n", $headers), 'ignore_errors' => true, 'timeout' => 20];
    if ($post !== null) {
        $options['method'] = 'POST';
        if (!preg_grep('/^content-type:/i', $headers)) {
            $headers[] = 'Content-Type: application/x-www-form-urlencoded';
        }
        $options['header'] = implode("\r\n", $headers);
        $options['content'] = $post;
    }
    $context = stream_context_create(['http' => $options]);
    $body = @file_get_contents("http://127.0.0.1:$port/$path", false, $context);
    $lines = isset($http_response_header) ? $http_response_header : [];
    $status = preg_match('#^HTTP/\S+ (\d{3})#', $lines[0] ?? '', $m) ? (int)$m[1] : 0;
    $found = [];
    foreach (array_slice($lines, 1) as $line) {
        [$name, $value] = array_pad(explode(':', $line, 2), 2, '');
        $found[strtolower(trim($name))] = trim($value);
    }
    return [$status, $found, (string)$body];
}

// A generated form ($generation of the golden files, its form $form) copied
// into $dir with the library and the templates of its mail subject, mail body
// and thank-you page; returns [main script, its configuration text].
function copy_generated_form($generation, $form, $dir, $lib, $subject, $body, $thanks)
{
    copy_tree(BVN_GENERATIONS_DIR . "/$generation", $dir);
    file_put_contents("$dir/includes/$form-lib.php", $lib);
    file_put_contents("$dir/templ/{$form}_email_subj.txt", $subject);
    file_put_contents("$dir/templ/{$form}_email_body.txt", $body);
    file_put_contents("$dir/templ/{$form}_thank_u.txt", $thanks);
    return ["$dir/$form.php", file_get_contents("$dir/$form.php")];
}

// A multipart/form-data body of fields and files (field => [file name,
// content]), sent with the header line "Content-Type: multipart/form-data; boundary=b0undary".
function multipart(array $fields, array $files)
{
    $body = '';
    foreach ($fields as $name => $value) {
        $body .= "--b0undary\r\nContent-Disposition: form-data; name=\"$name\"\r\n\r\n$value\r\n";
    }
    foreach ($files as $name => [$file, $content]) {
        $body .= "--b0undary\r\nContent-Disposition: form-data; name=\"$name\"; filename=\"$file\"\r\n"
            . "Content-Type: application/pdf\r\n\r\n$content\r\n";
    }
    return $body . "--b0undary--\r\n";
}

// Name and value of the form id pair in a rendered page.
function form_id_pair($html)
{
    if (preg_match("/name='(bvn_fid_[0-9a-f]+)' value='([0-9a-f]+)'/", $html, $m)) {
        return [$m[1], $m[2]];
    }
    return ['', ''];
}

// The key of the copy of the form a page carries (bvn_form_copy), or ''.
function form_copy($html)
{
    return preg_match("/<input type='hidden' name='bvn_form_copy' value='([0-9a-f]{32})'\/>/", $html, $m) ? $m[1] : '';
}

// The code of the captcha picture drawn for a page key, as a session of the
// folder keeps it, or ''.
function captcha_code($sessions, $key)
{
    foreach ($key === '' ? [] : (glob("$sessions/sess_*") ?: []) as $file) {
        if (preg_match('/s:32:"' . preg_quote($key, '/') . '";a:2:\{s:4:"code";s:\d+:"([^"]*)"/', (string)file_get_contents($file), $m)) {
            return $m[1];
        }
    }
    return '';
}

// The key of the submission a form page carries (bvn_submission_key), or ''.
function submission_key($html)
{
    return preg_match("/<input type='hidden' name='bvn_submission_key' value='([0-9a-f]{32})'\/>/", $html, $m) ? $m[1] : '';
}

// The generated one-page order form, with a form mail to the owner, a
// thank-you page naming the visitor, a form data folder and optionally a
// data file (with a size limit: datafile_limit_kb), logging and file fields. Returns the main script.
function order_form($dir, $lib, array $options)
{
    [$script, $config] = copy_generated_form('processing_multi', 'order', $dir, $lib, 'Order from %name%',
        '<p>Name: %name%</p><p>Size: %size%</p>', "<p id='thanks'>Thank you, %name%.</p>");
    $extra = "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);\n";
    if (!empty($options['datafile'])) {
        $extra .= "\$csv = new FM_FormDataCSVMaker(" . (int)($options['datafile_limit_kb'] ?? 0) . ");\n\$csv->AddCSVVariable(['name', 'email', 'size']);\n"
            . "\$formproc_obj->addModule(\$csv);\n";
    }
    if (!empty($options['autoresponse'])) {
        $extra .= "\$auto = new FM_AutoResponseSender('Your order, %name%', 'We have it.');\n"
            . "\$auto->SetToVariables('name', 'email');\n\$formproc_obj->addModule(\$auto);\n";
    }
    if (!empty($options['uploads'])) {
        $extra .= "\$uploads = new FM_FileUploadHandler();\n\$uploads->SetFileUploadFields(['photo', 'cv']);\n"
            . "\$formproc_obj->addModule(\$uploads);\n";
        if (!empty($options['photo_max_kb'])) {
            $extra .= "\$limits = new FM_FormValidator();\n"
                . "\$limits->addValidation('photo', 'max_filesize={$options['photo_max_kb']}', '');\n"
                . "\$uploads->SetValidator(\$limits);\n";
        }
    }
    $config = str_replace("\$formproc_obj->addModule(\$data_email_sender);", $extra, $config);
    $config = str_replace('$formproc_obj->EnableLogging(false);',
        '$formproc_obj->EnableLogging(' . (empty($options['logging']) ? 'false' : 'true') . ");\n"
        . "\$formproc_obj->setFormFileFolder('formdata');", $config);
    check(strpos($config, "AddToAddr('owner@example.com')") !== false && strpos($config, "setFormFileFolder('formdata')") !== false,
        'the order form is configured: ' . json_encode($options));
    file_put_contents($script, $config);
    return $script;
}

function log_lines($dir)
{
    $text = @file_get_contents("$dir/formdata/order-log.txt");
    return $text === false ? [] : explode("\n", trim($text));
}

function lines_matching(array $lines, $pattern)
{
    return array_values(preg_grep($pattern, $lines));
}
