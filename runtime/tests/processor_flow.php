<?php
// A generated multi-script form (order.php with its templates) and the
// single-script one, run against the real processor library: the form is
// shown, a post missing a required value comes back with the message, posts
// failing the security checks are refused, and the reference files are served
// only from their registered map.

require __DIR__ . '/processor_common.php';

$order = library_order();
// The files hold definitions only, so any order must load and run.
$dir = make_temp_dir('bvn_proc_reversed_');
copy_tree(BVN_GENERATIONS_DIR . '/processing_multi', $dir);
file_put_contents("$dir/includes/order-lib.php", build_library(array_reverse($order)));
[$status, , $page] = run_request("$dir/order.php", 'GET');
check($status === 200 && strpos($page, "<form id='order'") !== false, 'the library joined in reverse order works too');
remove_tree($dir);

// ---- multi-script style ----
$dir = make_temp_dir('bvn_proc_multi_');
copy_tree(BVN_GENERATIONS_DIR . '/processing_multi', $dir);
file_put_contents("$dir/includes/order-lib.php", build_library(array_values(array_diff($order, ['reffile-dispatcher.inc']))));
$lint = shell_exec(escapeshellarg(PHP_BINARY) . ' -l ' . escapeshellarg("$dir/includes/order-lib.php") . ' 2>&1');
check(strpos($lint, 'No syntax errors') !== false, 'concatenated library passes php -l');
$script = "$dir/order.php";

[$status, , $page] = run_request($script, 'GET');
check($status === 200, 'GET answers 200');
check(strpos($page, "<form id='order' class='bvn_form' method='post' action='/order.php?'") !== false, 'GET renders the form posting to the script URL with "?"');
check(strpos($page, "<option value='S' selected='selected'>") !== false && strpos($page, "<option value='L' >") !== false,
    'the default list item is chosen, the other one is not marked');
check(!preg_match('/%[A-Za-z0-9_]+%/', preg_replace('/\{TRAP_INPUT\}/', '', $page)), 'no placeholder is left in the page');
check(strpos($page, "<div id='order_email_errorloc' class='error_strings'></div>") !== false, 'the error location is empty on the first show');
[$idVar, $idValue] = form_id_pair($page);
check($idVar !== '' && $idValue !== '', 'the page carries the form id pair');

$post = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => "<b>Al</b> 100%", 'email' => '', 'size' => 'L'];
[$status, , $page] = run_request($script, 'POST', [], $post);
check(strpos($page, "<div id='order_email_errorloc' class='error_strings'>Please enter your e-mail</div>") !== false,
    'a post without the required e-mail shows the message in the field\'s error location');
check(strpos($page, "value='&lt;b&gt;Al&lt;/b&gt; 100%'") !== false, 'the submitted name comes back HTML-escaped');
check(strpos($page, "<option value='L' selected='selected'>") !== false && strpos($page, "<option value='S' >") !== false,
    'the submitted list item stays chosen');
check(strpos($page, 'Thank you') === false, 'the invalid post is not processed');

$bad = $post;
$bad['email'] = 'al@example.com';
$bad[$idVar] = str_repeat('0', strlen($idValue));
[$status, , $page] = run_request($script, 'POST', [], $bad);
check($status === 403 && strpos($page, 'Thank you') === false, 'a wrong form id is refused');

$bad = $post;
$bad['email'] = 'al@example.com';
$bad['{TRAP_INPUT}'] = 'spam';
[$status, , $page] = run_request($script, 'POST', [], $bad);
check($status === 403, 'a filled trap field is refused');

$good = $post;
$good['email'] = 'al@example.com';
[$status, , $page] = run_request($script, 'POST', [], $good);
check($status === 200 && strpos($page, 'Thank you') !== false, 'a valid post ends with the thank-you page');
remove_tree($dir);

// ---- single-script style: the reference files ----
$dir = make_temp_dir('bvn_proc_single_');
$single = file_get_contents(BVN_GENERATIONS_DIR . '/processing_single/order.php');
$library = build_library($order);
$library = preg_replace('/^<\?php\n|\n\?>$/', '', $library);
// The library text sits between the error settings and the first content variable.
$single = preg_replace_callback('/(error_reporting\([^\n]*\n).*?(\n\$var1=)/s', function ($m) use ($library) {
    return $m[1] . $library . "\n" . $m[2];
}, $single, 1);
file_put_contents("$dir/order.php", $single);
$script = "$dir/order.php";

[$status, , $body] = run_request($script, 'GET', ['bvn_get_ref_file' => 'order.css']);
[$status, , $body] = run_request($script, 'GET', ['bvn_get_ref_file' => 'order.css']);
check($status === 200 && strpos($body, '#order .required_field') === 0, 'a registered reference file is served');
// Over HTTP: validators and a cache lifetime, and no second download of a file the browser holds.
[$server, $port] = serve_folder($dir);
[$status, $headers, $body] = http_get($port, 'order.php?bvn_get_ref_file=order.css');
$etag = $headers['etag'] ?? '';
$modified = $headers['last-modified'] ?? '';
check($status === 200 && preg_match('/^"[0-9a-f]{32}"$/', $etag) === 1
    && $modified === gmdate('D, d M Y H:i:s', filemtime($script)) . ' GMT'
    && preg_match('/max-age=[1-9]/', $headers['cache-control'] ?? '') === 1,
    'a reference file carries an entity tag, the script\'s date and a cache lifetime: ' . json_encode($headers));
[, $jsHeaders] = http_get($port, 'order.php?bvn_get_ref_file=bvn_validatorv7.js');
check(($jsHeaders['etag'] ?? $etag) !== $etag, 'each file has its own tag');
$revalidations = [
    [["If-None-Match: $etag"], 304],
    [["If-None-Match: W/$etag, \"other\""], 304],
    [['If-None-Match: "other"', "If-Modified-Since: $modified"], 200],
    [["If-Modified-Since: $modified"], 304],
    [['If-Modified-Since: ' . gmdate('D, d M Y H:i:s', filemtime($script) - 60) . ' GMT'], 200],
];
foreach ($revalidations as [$request, $expected]) {
    [$status, , $body] = http_get($port, 'order.php?bvn_get_ref_file=order.css', $request);
    check($status === $expected && ($expected === 304) === ($body === ''), 'asked with ' . implode('; ', $request) . ": $expected");
}
stop_server($server);
foreach (['../order.php', 'order.php', '/etc/passwd', 'ORDER.CSS'] as $name) {
    [$status, , $body] = run_request($script, 'GET', ['bvn_get_ref_file' => $name]);
    check($status === 404 && strpos($body, '<?') === false, "an unregistered reference file name is not served: $name");
}
[$status, , $page] = run_request($script, 'GET');
check(strpos($page, "src='/order.php?&amp;bvn_get_ref_file=bvn_validatorv7.js'") !== false,
    'single-script links to reference files go through the script URL');
remove_tree($dir);

finish();
