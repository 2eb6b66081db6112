<?php
// Child process of the processor tests: plays one web request against a
// generated main script and prints status, headers and body as JSON.

$request = json_decode(stream_get_contents(STDIN), true);
$script = $request['script'];

$_SERVER['REQUEST_METHOD'] = $request['method'];
$_SERVER['SCRIPT_FILENAME'] = $script;
$_SERVER['SCRIPT_NAME'] = '/' . basename($script);
$_SERVER['PHP_SELF'] = $_SERVER['SCRIPT_NAME'];
$_SERVER['REMOTE_ADDR'] = $request['remote_addr'];
$_SERVER['HTTP_USER_AGENT'] = 'Mozilla/5.0 (X11; Linux x86_64) Firefox/128.0';
foreach ($request['server'] as $name => $value) {
    $_SERVER[$name] = $value;
}
$_GET = $request['get'];
$_POST = $request['post'];
$_REQUEST = array_merge($_GET, $_POST);
if ($request['session_dir'] !== '') {
    ini_set('session.save_path', $request['session_dir']);
    ini_set('session.use_cookies', '1');
    ini_set('session.use_strict_mode', '0');
    session_id($request['session_id']);
    // The browser sends the session's cookie back, unless it refuses cookies.
    if (!empty($request['cookie'])) {
        $_COOKIE[session_name()] = $request['session_id'];
    }
}
// The other cookies the browser sends back.
foreach ($request['cookies'] as $name => $value) {
    $_COOKIE[$name] = $value;
}
// Points of the processor where the request stops until the test lets it
// go (hold_point in processor_common.php): each point once, the first time.
if (!empty($request['holds'])) {
    $GLOBALS['bvn_test_holds'] = $request['holds'];
    function bvn_test_hold($point)
    {
        $base = $GLOBALS['bvn_test_holds'][$point] ?? '';
        if ($base === '') {
            return;
        }
        unset($GLOBALS['bvn_test_holds'][$point]);
        $reached = fopen("$base.reached", 'w');
        fwrite($reached, "$point\n");
        fclose($reached);
        // Blocks until the test opens the other end, and reads until it closes it.
        $go = fopen("$base.go", 'r');
        stream_get_contents($go);
        fclose($go);
    }
}
chdir(dirname($script));
// As on a full disk: no file of the request grows past the limit (a write
// that would is cut short, and no signal ends the request).
if (isset($request['file_limit'])) {
    pcntl_signal(SIGXFSZ, SIG_IGN);
    $hard = posix_getrlimit()['hard filesize'];
    posix_setrlimit(POSIX_RLIMIT_FSIZE, (int)$request['file_limit'], $hard === 'unlimited' ? POSIX_RLIMIT_INFINITY : (int)$hard);
}

$emit = function () {
    $body = ob_get_clean();
    $status = http_response_code();
    // Bytes that are not text (an image) travel in Base64.
    $binary = !preg_match('//u', $body);
    echo json_encode(['status' => $status === false ? 200 : $status, 'headers' => headers_list(),
                      'body' => $binary ? base64_encode($body) : $body, 'base64' => $binary]);
};
ob_start();
register_shutdown_function($emit);
http_response_code(200);
require $script;
