<?php
// Placeholder for pear/Net/SMTP.php: the real processor library file is installed with the form runtime.
