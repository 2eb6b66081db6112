<?php
// Stands in for sendmail in the mail tests: stores each message it gets on
// standard input, with its command-line arguments, in BVN_MAIL_DIR.
$dir = getenv('BVN_MAIL_DIR');
if ($dir === false || !is_dir($dir)) {
    fwrite(STDERR, "BVN_MAIL_DIR is not a folder\n");
    exit(1);
}
$name = $dir . '/' . sprintf('%.6f', microtime(true)) . '-' . getmypid();
file_put_contents($name . '.eml', stream_get_contents(STDIN));
file_put_contents($name . '.args', json_encode(array_slice($argv, 1)));
exit(0);
