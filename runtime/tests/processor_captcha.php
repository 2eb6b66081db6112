<?php
// The captcha through the real processor: the code is checked on the page
// before the confirmation page and not again when the visitor confirms; a
// form without a validator has the creator check the code itself; the
// page's key is never the session id.

require __DIR__ . '/processor_common.php';

$lib = build_library(array_merge(['confirmpage.inc', 'captcha-validator.inc', 'captcha-creator.inc'], library_order()));
$sessions = make_temp_dir('bvn_captcha_sess_');
$dir = make_temp_dir('bvn_captcha_');
copy_tree(BVN_GENERATIONS_DIR . '/processing_multi', $dir);
file_put_contents("$dir/includes/order-lib.php", $lib);
file_put_contents("$dir/templ/order_thank_u.txt", "<p id='thanks'>Thank you, %name%.</p>");
$template = file_get_contents("$dir/templ/order_form_page_0.txt");
$template = str_replace('</form>', "<img src='%bvn_self_script%&amp;bvn_get_captcha=1&amp;bvn_captcha_k=%_bvn_form_page_session_id_%'/>"
    . "<div>%order_bvn_captcha_c_errorloc%</div><input type='text' name='bvn_captcha_c'/>"
    . "<input type='hidden' name='bvn_captcha_c_k' value='%_bvn_form_page_session_id_%'/></form>", $template);
file_put_contents("$dir/templ/order_form_page_0.txt", $template);
$original = file_get_contents("$dir/order.php");

// The id of the session that keeps a copy's state.
function copy_id($copy)
{
    return substr(hash('sha256', 'bvn-form-copy-id|' . $copy), 0, 32);
}
function session_of_copy($copy)
{
    global $dir;
    return 'bvnc' . substr(hash('sha256', 'bvn-form-copy|' . realpath("$dir/includes") . '|order|' . copy_id($copy)), 0, 40);
}
$script = "$dir/order.php";

// $confirm: with a confirmation page; $validator: the creator linked to the validator.
function configure($original, $script, $confirm, $validator)
{
    $captcha = "\$bvn_captcha = new FM_CaptchaCreator('c');\n\$bvn_captcha->SetSize(120,40);\n"
        . "\$formproc_obj->addModule(\$bvn_captcha);\n";
    $links = $validator ? "\$bvn_captcha->SetValidator(\$validator);\n" : '';
    if ($confirm) {
        $captcha .= "\$confirmpage = new FM_ConfirmPage('<p id=\"review\">%name%</p>%_bvn_confirm_button_%');\n"
            . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirm'/>\",'','');\n"
            . "\$formproc_obj->addModule(\$confirmpage);\n";
        $links .= "\$bvn_captcha->SetConfirmPage(\$confirmpage);\n";
    }
    $config = str_replace('$page_renderer =  new', $captcha . '$page_renderer =  new', $original);
    $config = str_replace('$formproc_obj->ProcessForm();', $links . '$formproc_obj->ProcessForm();', $config);
    file_put_contents($script, $config);
}

// A new visit: the page, its key and the code of its image (from the session
// file that holds it), the image asked for at the address the page gives.
function visit($script, $sessions, $session)
{
    $sess = ['session_dir' => $sessions, 'session_id' => $session];
    [, , $page] = run_request($script, 'GET', [], [], $sess);
    preg_match("/name='bvn_captcha_c_k' value='([0-9a-f]*)'/", $page, $m);
    $key = $m[1] ?? '';
    preg_match("/<img src='[^'?]*\\?([^']*)'/", $page, $m);
    parse_str(html_entity_decode($m[1] ?? '', ENT_QUOTES), $query);
    [$status, $headers, $image] = run_request($script, 'GET', $query, [], $sess);
    $size = @getimagesizefromstring($image);
    $code = '';
    foreach (glob("$sessions/sess_*") as $file) {
        if (preg_match('/s:32:"' . $key . '";a:2:\{s:4:"code";s:\d+:"([^"]*)"/', (string)file_get_contents($file), $m)) {
            $code = $m[1];
        }
    }
    [$idVar, $idValue] = form_id_pair($page);
    return ['sess' => $sess, 'page' => $page, 'key' => $key, 'code' => $code, 'image' => $size, 'query' => $query,
            'post' => ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada',
                       'email' => 'ada@example.com', 'bvn_captcha_c_k' => $key, 'bvn_form_copy' => form_copy($page)]];
}

configure($original, $script, true, true);
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
check(preg_match('/^[0-9a-f]{32}$/', $v['key']) === 1 && strpos($v['page'], 'bvncaptcha') === false
    && strpos($v['page'], session_of_copy($v['post']['bvn_form_copy'])) === false,
    'the page holds a random key, not the session id');
check(($v['query']['bvn_captcha_k'] ?? '') === $v['key'] && ($v['query']['bvn_form_copy_id'] ?? '') === copy_id($v['post']['bvn_form_copy'])
    && !isset($v['query']['bvn_form_copy']),
    'the picture is asked for with the page\'s key by the page\'s copy, named by its id');
check(is_array($v['image']) && $v['image'][0] === 120 && $v['image'][1] === 40 && $v['image']['mime'] === 'image/png',
    'the image is a PNG of the configured size');
check(strlen($v['code']) === 6 && strspn($v['code'], '2356789ABCDEFGHJKLMNPQRSTUVWXYZ') === 6, 'six characters of the default set');
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => strtolower($v['code'])], $v['sess']);
check(strpos($page, 'id="review"') !== false, 'a right code (any case) leads to the confirmation page');
[, , $page] = run_request($script, 'POST', [], ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirm',
    'bvn_form_copy' => form_copy($page)] + array_slice($v['post'], 1, 2), $v['sess']);
check(strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false, 'the confirmation does not ask for the code again');

// A double Send towards the confirmation page (the page's once-script did
// not run): the same post twice, one after the other and at once, from a
// browser with its mark (the cookie the server hands out) — each answer is
// the confirmation page, never "The code does not match".
foreach (['one after the other' => false, 'at once' => true] as $how => $together) {
    $v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
    $browser = $v['sess'] + ['cookies' => ['bvn_form_browser' => bin2hex(random_bytes(16))]];
    $post = $v['post'] + ['bvn_captcha_c' => $v['code']];
    if ($together) {
        $first = start_request($script, 'POST', [], $post, $browser);
        $second = start_request($script, 'POST', [], $post, $browser);
        $answers = [finish_request($first)[2], finish_request($second)[2]];
    } else {
        $answers = [run_request($script, 'POST', [], $post, $browser)[2], run_request($script, 'POST', [], $post, $browser)[2]];
    }
    foreach ($answers as $i => $page) {
        check(strpos($page, 'id="review"') !== false && strpos($page, 'The code does not match') === false,
            "double Send $how: post $i gets the confirmation page");
    }
}

// The code goes once a page is checked, right or wrong.
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => 'WRONG'], $v['sess']);
check(strpos($page, 'The code does not match. Please try again.') !== false, 'a wrong code is refused');
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => $v['code']], $v['sess']);
check(strpos($page, 'The code does not match. Please try again.') !== false, 'the right code after a wrong one is used up');

// Without a validator the creator checks the page itself.
configure($original, $script, false, false);
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
[, , $page] = run_request($script, 'POST', [], $v['post'], $v['sess']);
check(strpos($page, 'Please input the code displayed in the image') !== false, 'an empty code is refused');
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => $v['code']], $v['sess']);
check(strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false, 'the right code passes');
// Sent, its copy's session keeps nothing: not its page's key, and is ended.
$holding = array_filter(glob("$sessions/sess_*"), function ($file) use ($v) {
    return strpos((string)file_get_contents($file), $v['key']) !== false;
});
check($holding === [], 'the sent copy leaves no session behind: ' . json_encode(array_map('basename', $holding)));
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => $v['code']], $v['sess']);
check(strpos($page, 'Thank you') === false, 'the same code does not pass twice');

// The form's full code pasted into a page of another site: no page of the
// processor gave it a key, so a script of the processor does, with a copy of
// its own; the picture and the post then work without any cookie.
configure($original, $script, false, true);
$noCookie = function () use ($sessions) {
    return ['session_dir' => $sessions, 'session_id' => 'bvnpasted' . bin2hex(random_bytes(4)), 'cookie' => false];
};
[$status, , $js] = run_request($script, 'GET', ['bvn_captcha_page' => '1'], [], $noCookie());
$given = preg_match('/\("order","([0-9a-f]{32})","([0-9a-f]{32})","([0-9a-f]{32})"\);$/', trim($js), $m) ? [$m[1], $m[3], $m[2]]
    : ['', '', ''];
check($status === 200 && $given[0] !== '',
    'the pasted code\'s script names a copy and a page key: ' . $js);
[$status, , $image] = run_request($script, 'GET', ['bvn_get_captcha' => '1', 'bvn_form_copy_id' => $given[2], 'bvn_captcha_k' => $given[1]],
    [], $noCookie());
check($status === 200 && is_array(@getimagesizefromstring($image)), 'its picture loads');
$code = '';
foreach (glob("$sessions/sess_*") as $file) {
    if (preg_match('/s:32:"' . $given[1] . '";a:2:\{s:4:"code";s:\d+:"([^"]*)"/', (string)file_get_contents($file), $m)) {
        $code = $m[1];
    }
}
[, , $page] = run_request($script, 'POST', [], ['bvn_form_submitted' => 'yes', '{TRAP_INPUT}' => '', 'name' => 'Ada',
    'email' => 'ada@example.com', 'bvn_captcha_c_k' => $given[1], 'bvn_form_copy' => $given[0], 'bvn_captcha_c' => $code]
    + array_slice($v['post'], 1, 1, true), $noCookie());
check($code !== '' && strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false, 'and the form is sent with its code');

remove_tree($dir);
remove_tree($sessions);
finish();
